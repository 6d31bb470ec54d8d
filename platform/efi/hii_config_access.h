#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class IfrType : uint8_t;  // platform/efi/ifr.h
union IfrValue;

enum class BrowserAction : size_t {
  Changing,
  Changed,
  Retrieve,
  FormOpen,
  FormClose,
  Submitted,
  DefaultStandard = 0x1000,
  DefaultManufacturing,
  DefaultSafe,
};

enum class BrowserActionRequest : size_t {
  None,
  Reset,
  Submit,
  Exit,
  FormSubmitExit,
  FormDiscardExit,
  FormApply,
  FormDiscard,
  Reconnect,
};

struct HiiConfigAccessProtocol {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  using Self = const HiiConfigAccessProtocol;

  Status(EFIAPI* ExtractConfig)(Self* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* RouteConfig)(Self* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* Callback)(Self* self, BrowserAction action, uint16_t questionId, IfrType type,
                           IfrValue* value, BrowserActionRequest* request);
};

}  // namespace qorv::efi
