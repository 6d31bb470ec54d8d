#pragma once

#include "platform/efi/runtime_services.h"

namespace qorv {

// Installed just before the reset that ends setup, for the module that carries resets out.
struct SetupChangeResetProtocol {
  static constexpr Guid kGuid = "F46DD670-36C2-4437-93C5-8E046582E6C3"_guid;

  uint64_t Revision;
  // PlatformSpecific when a changed setting needs a power cycle; otherwise the type given.
  efi::ResetType(EFIAPI* ChooseResetType)(efi::ResetType requested);
};

}  // namespace qorv
