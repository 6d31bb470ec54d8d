#pragma once

#include "platform/efi/hii_config_access.h"
#include "platform/efi/types.h"

namespace qorv::efi {

struct ScreenDescriptor {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct FormBrowser2Protocol {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = const FormBrowser2Protocol;

  Status(EFIAPI* SendForm)(Self* self, const HiiHandle* handles, size_t count,
                           const Guid* formSetGuid, uint16_t formId, const ScreenDescriptor* screen,
                           BrowserActionRequest* request);
  // `size` is in bytes, with the terminator.
  Status(EFIAPI* BrowserCallback)(Self* self, size_t* size, char16_t* data, bool retrieve,
                                  const Guid* variableGuid, const char16_t* variableName);
};

}  // namespace qorv::efi
