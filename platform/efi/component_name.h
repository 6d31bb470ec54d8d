#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// Languages are tags such as "en-US", separated by semicolons. The names stay the driver's.
struct ComponentName2Protocol {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  using Self = ComponentName2Protocol;

  Status(EFIAPI* GetDriverName)(Self* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(Self* self, Handle controller, Handle child,
                                    const char* language, const char16_t** name);
  const char* SupportedLanguages;
};

// The older protocol differs only in its three-letter language codes.
struct ComponentNameProtocol : ComponentName2Protocol {
  static constexpr Guid kGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};

}  // namespace qorv::efi
