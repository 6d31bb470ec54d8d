// EFI_DRIVER_BINDING_PROTOCOL: how the firmware hands devices to a driver, and takes them back.
#pragma once

#include "platform/efi/device_path.h"
#include "platform/efi/types.h"

namespace qorv::efi {

struct DriverBindingProtocol {
  static constexpr Guid kGuid = {
      0x18A031AB, 0xB443, 0x4D1A, {0xA5, 0xC0, 0x0C, 0x09, 0x26, 0x1E, 0x9F, 0x71}};
  using Self = DriverBindingProtocol;

  Status(EFIAPI* Supported)(Self* self, Handle controller, const DevicePath* remainingPath);
  Status(EFIAPI* Start)(Self* self, Handle controller, const DevicePath* remainingPath);
  Status(EFIAPI* Stop)(Self* self, Handle controller, size_t childCount, Handle* children);
  uint32_t Version;
  Handle ImageHandle;
  Handle DriverBindingHandle;
};

}  // namespace qorv::efi
