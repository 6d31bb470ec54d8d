// EFI_MANAGED_NETWORK_PROTOCOL: a share of an adapter's frames.
#pragma once

#include "platform/efi/simple_network.h"

namespace qorv::efi {

struct ManagedNetworkConfigData {
  uint32_t ReceivedQueueTimeout;
  uint32_t TransmitQueueTimeout;
  uint16_t ProtocolTypeFilter;
  bool EnableUnicastReceive;
  bool EnableMulticastReceive;
  bool EnableBroadcastReceive;
  bool EnablePromiscuousReceive;
  bool FlushQueuesOnReset;
  bool EnableReceiveTimestamps;
  bool DisableBackgroundPolling;
};
static_assert(sizeof(ManagedNetworkConfigData) == 20);

struct ManagedNetworkReceiveData {
  Time Timestamp;
  EventHandle RecycleEvent;
  uint32_t PacketLength;
  uint32_t HeaderLength;
  uint32_t AddressLength;
  uint32_t DataLength;
  bool BroadcastFlag;
  bool MulticastFlag;
  bool PromiscuousFlag;
  uint16_t ProtocolType;
  const uint8_t* DestinationAddress;
  const uint8_t* SourceAddress;
  const uint8_t* MediaHeader;
  const uint8_t* PacketData;
};
static_assert(sizeof(ManagedNetworkReceiveData) == 80);

struct ManagedNetworkTransmitData {
  const MacAddress* DestinationAddress;  // null: the fragments begin with the media header
  const MacAddress* SourceAddress;
  uint16_t ProtocolType;
  uint32_t DataLength;
  uint16_t HeaderLength;
  uint16_t FragmentCount;
  FragmentData Fragment;
};
static_assert(sizeof(ManagedNetworkTransmitData) == 48);

struct ManagedNetworkToken {
  CompletionToken Completion;
  union {
    ManagedNetworkReceiveData* RxData;
    ManagedNetworkTransmitData* TxData;
  };
};

struct ManagedNetworkProtocol {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kServiceGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  using Self = ManagedNetworkProtocol;

  Status(EFIAPI* GetModeData)(Self* self, ManagedNetworkConfigData* config,
                              SimpleNetworkMode* mode);
  Status(EFIAPI* Configure)(Self* self, const ManagedNetworkConfigData* config);
  void* MulticastIpToMac;
  void* Groups;
  Status(EFIAPI* Transmit)(Self* self, ManagedNetworkToken* token);
  Status(EFIAPI* Receive)(Self* self, ManagedNetworkToken* token);
  Status(EFIAPI* Cancel)(Self* self, ManagedNetworkToken* token);
  Status(EFIAPI* Poll)(Self* self);
};

}  // namespace qorv::efi
