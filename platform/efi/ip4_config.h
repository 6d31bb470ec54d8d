// EFI_IP4_CONFIG_PROTOCOL: obtains a device's addresses. Later UEFI versions have dropped it.
#pragma once

#include "platform/efi/ip4.h"

namespace qorv::efi {

struct Ip4IpConfigData {
  Ipv4Address StationAddress;
  Ipv4Address SubnetMask;
  uint32_t RouteTableSize;
  Ip4Route* RouteTable;
};
static_assert(sizeof(Ip4IpConfigData) == 24);

struct Ip4ConfigProtocol {
  static constexpr Guid kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
  using Self = Ip4ConfigProtocol;

  Status(EFIAPI* Start)(Self* self, EventHandle done, EventHandle reconfigured);
  Status(EFIAPI* Stop)(Self* self);
  // The route table follows the record in the caller's buffer.
  Status(EFIAPI* GetData)(Self* self, size_t* size, Ip4IpConfigData* data);
};

}  // namespace qorv::efi
