// EFI_DHCP4_PROTOCOL.
#pragma once

#include "platform/efi/network_types.h"

namespace qorv::efi {

enum class Dhcp4State : uint32_t {
  Stopped,
  Init,
  Selecting,
  Requesting,
  Bound,
  Renewing,
  Rebinding,
};

struct Dhcp4ConfigData {
  uint32_t DiscoverTryCount;
  const uint32_t* DiscoverTimeouts;  // seconds, one for each try
  uint32_t RequestTryCount;
  const uint32_t* RequestTimeouts;
  Ipv4Address ClientAddress;
  void* Callback;
  void* CallbackContext;
  uint32_t OptionCount;
  const uint8_t* const* OptionList;  // each as it is sent: code, length, data
};
static_assert(sizeof(Dhcp4ConfigData) == 72);

struct Dhcp4ModeData {
  Dhcp4State State;
  Dhcp4ConfigData ConfigData;
  Ipv4Address ClientAddress;
  MacAddress ClientMacAddress;
  Ipv4Address ServerAddress;
  Ipv4Address RouterAddress;
  Ipv4Address SubnetMask;
  uint32_t LeaseTime;
  void* ReplyPacket;
};
static_assert(sizeof(Dhcp4ModeData) == 144);

struct Dhcp4Protocol {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kServiceGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
  using Self = Dhcp4Protocol;

  Status(EFIAPI* GetModeData)(Self* self, Dhcp4ModeData* mode);
  Status(EFIAPI* Configure)(Self* self, const Dhcp4ConfigData* config);
  Status(EFIAPI* Start)(Self* self, EventHandle done);
  void* RenewRebind;
  Status(EFIAPI* Release)(Self* self);
  Status(EFIAPI* Stop)(Self* self);
  void* Build;
  void* TransmitReceive;
  void* Parse;
};

}  // namespace qorv::efi
