// EFI_SIMPLE_NETWORK_PROTOCOL: one network adapter, frame by frame.
#pragma once

#include "platform/efi/network_types.h"

namespace qorv::efi {

struct SimpleNetworkMode {
  uint32_t State;
  uint32_t HwAddressSize;
  uint32_t MediaHeaderSize;
  uint32_t MaxPacketSize;
  uint32_t NvRamSize;
  uint32_t NvRamAccessSize;
  uint32_t ReceiveFilterMask;
  uint32_t ReceiveFilterSetting;
  uint32_t MaxMulticastFilterCount;
  uint32_t MulticastFilterCount;
  std::array<MacAddress, 16> MulticastFilter;
  MacAddress CurrentAddress;
  MacAddress BroadcastAddress;
  MacAddress PermanentAddress;
  uint8_t IfType;
  bool MacAddressChangeable;
  bool MultipleTxSupported;
  bool MediaPresentSupported;
  bool MediaPresent;
};
static_assert(sizeof(SimpleNetworkMode) == 656);

struct SimpleNetworkProtocol {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;
  using Self = SimpleNetworkProtocol;

  uint64_t Revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MulticastIpToMac;
  void* NvData;
  // `sent` receives a buffer that Transmit has finished with, or null.
  Status(EFIAPI* GetStatus)(Self* self, uint32_t* interrupts, void** sent);
  // With a header size other than 0, the adapter fills the header in from the last three arguments.
  Status(EFIAPI* Transmit)(Self* self, size_t headerSize, size_t size, void* frame,
                           const MacAddress* source, const MacAddress* destination,
                           const uint16_t* protocol);
  Status(EFIAPI* Receive)(Self* self, size_t* headerSize, size_t* size, void* frame,
                          MacAddress* source, MacAddress* destination, uint16_t* protocol);
  EventHandle WaitForPacket;
  SimpleNetworkMode* Mode;
};
static_assert(sizeof(SimpleNetworkProtocol) == 128);

}  // namespace qorv::efi
