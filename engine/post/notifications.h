#pragma once

#include "platform/guid.h"

namespace qorv {

// Signalled with SignalProtocolGuid, so that other modules can act at these points of POST.
inline constexpr Guid NOTIFY_POST_KEYS_CHECKED = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
inline constexpr Guid NOTIFY_POST_TIMEOUT_STARTED = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr Guid NOTIFY_POST_TIMEOUT_ENDED = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
// Comes twice: before and after the password check.
inline constexpr Guid NOTIFY_ENTER_SETUP = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
inline constexpr Guid NOTIFY_FIRST_BOOT_ATTEMPT = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
inline constexpr Guid NOTIFY_BOOT_FALLBACK = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

inline constexpr Guid NOTIFY_PASSWORD_CHECK_BEGIN = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr Guid NOTIFY_PASSWORD_INVALID = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
inline constexpr Guid NOTIFY_USER_PASSWORD_VALID = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr Guid NOTIFY_ADMIN_PASSWORD_VALID = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr Guid NOTIFY_PASSWORD_CHECK_END = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

// Event groups.
inline constexpr Guid ConsoleInReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
inline constexpr Guid ConsoleGraphicsRestoreGroup = "03FDF171-1D67-4ACE-A904-3E36D338FA74"_guid;

}  // namespace qorv
