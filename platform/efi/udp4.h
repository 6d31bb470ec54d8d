// EFI_UDP4_PROTOCOL.
#pragma once

#include "platform/efi/ip4.h"

namespace qorv::efi {

struct Udp4ConfigData {
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool AcceptAnyPort;
  bool AllowDuplicatePort;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
  bool UseDefaultAddress;
  Ipv4Address StationAddress;
  Ipv4Address SubnetMask;
  uint16_t StationPort;
  Ipv4Address RemoteAddress;
  uint16_t RemotePort;
};
static_assert(sizeof(Udp4ConfigData) == 36);

struct Udp4SessionData {
  Ipv4Address SourceAddress;
  uint16_t SourcePort;
  Ipv4Address DestinationAddress;
  uint16_t DestinationPort;
};

struct Udp4TransmitData {
  const Udp4SessionData* Session;
  const Ipv4Address* GatewayAddress;
  uint32_t DataLength;
  uint32_t FragmentCount;
  FragmentData Fragment;
};

struct Udp4ReceiveData {
  Time Timestamp;
  EventHandle RecycleSignal;
  Udp4SessionData Session;
  uint32_t DataLength;
  uint32_t FragmentCount;
  FragmentData Fragment;  // the first; the others follow the record
};
static_assert(sizeof(Udp4ReceiveData) == 64);

struct Udp4Token {
  CompletionToken Completion;
  union {
    Udp4ReceiveData* RxData;
    Udp4TransmitData* TxData;
  };
};

struct Udp4Protocol {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kServiceGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;
  using Self = Udp4Protocol;

  Status(EFIAPI* GetModeData)(Self* self, Udp4ConfigData* config, Ip4ModeData* ip,
                              ManagedNetworkConfigData* managed, SimpleNetworkMode* adapter);
  Status(EFIAPI* Configure)(Self* self, const Udp4ConfigData* config);
  void* Groups;
  Status(EFIAPI* Routes)(Self* self, bool remove, const Ipv4Address* subnet,
                         const Ipv4Address* mask, const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Self* self, Udp4Token* token);
  Status(EFIAPI* Receive)(Self* self, Udp4Token* token);
  Status(EFIAPI* Cancel)(Self* self, Udp4Token* token);
  Status(EFIAPI* Poll)(Self* self);
};

}  // namespace qorv::efi
