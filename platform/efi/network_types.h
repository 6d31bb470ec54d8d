// What the network protocols have in common.
#pragma once

#include <array>

#include "platform/efi/types.h"

namespace qorv::efi {

using Ipv4Address = std::array<uint8_t, 4>;
// Only as many bytes count as the medium's addresses have.
using MacAddress = std::array<uint8_t, 32>;

// Makes and destroys the instances of one protocol. Each protocol names its `kServiceGuid`.
struct ServiceBindingProtocol {
  using Self = ServiceBindingProtocol;

  Status(EFIAPI* CreateChild)(Self* self, Handle* child);
  Status(EFIAPI* DestroyChild)(Self* self, Handle child);
};

// A request that ends later: the driver sets the result and signals the event.
struct CompletionToken {
  EventHandle Event;
  Status Result;
};

// Records end with a table of these. They are declared with room for one.
struct FragmentData {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

}  // namespace qorv::efi
