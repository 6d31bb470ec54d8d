// The variables through which the platform and the setup driver tell each other about defaults,
// languages and booting.
#pragma once

#include "platform/variable.h"

namespace qorv {

inline constexpr Variable kBootOrderVariable{u"BootOrder", efi::kGlobalVariable};
inline constexpr Variable kDriverOrderVariable{u"DriverOrder", efi::kGlobalVariable};
inline constexpr Variable kLegacyDevOrderVariable{u"LegacyDevOrder",
                                                  "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};
inline constexpr Variable kBootOptionSupportVariable{u"BootOptionSupport", efi::kGlobalVariable};

inline constexpr Variable kSecureBootVariable{u"SecureBoot", efi::kGlobalVariable};
inline constexpr Variable kOsIndicationsSupportedVariable{u"OsIndicationsSupported",
                                                          efi::kGlobalVariable};

inline constexpr Variable kPlatformLangVariable{u"PlatformLang", efi::kGlobalVariable};
inline constexpr Variable kPlatformLangCodesVariable{u"PlatformLangCodes", efi::kGlobalVariable};

// Streams of NVAR records.
inline constexpr Guid kDefaultsVendor = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr Variable kStdDefaultsVariable{u"StdDefaults", kDefaultsVendor};
inline constexpr Variable kMfgDefaultsVariable{u"MfgDefaults", kDefaultsVendor};

inline constexpr Variable kDefaultBootOrderVariable{u"DefaultBootOrder",
                                                    "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr Variable kDefaultDriverOrderVariable{u"DefaultDriverOrder",
                                                      "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr Variable kDefaultLegacyDevOrderVariable{
    u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

}  // namespace qorv
