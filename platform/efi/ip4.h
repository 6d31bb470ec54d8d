// EFI_IP4_PROTOCOL, as far as it is configured here. Datagrams go through UDP and TCP.
#pragma once

#include "platform/efi/managed_network.h"

namespace qorv::efi {

struct Ip4ConfigData {
  uint8_t DefaultProtocol;
  bool AcceptAnyProtocol;
  bool AcceptIcmpErrors;
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool UseDefaultAddress;
  Ipv4Address StationAddress;
  Ipv4Address SubnetMask;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  bool RawData;
  uint16_t Pad;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
};
static_assert(sizeof(Ip4ConfigData) == 28);

struct Ip4Route {
  Ipv4Address SubnetAddress;
  Ipv4Address SubnetMask;
  Ipv4Address GatewayAddress;  // 0.0.0.0: the subnet is on the link
};
static_assert(sizeof(Ip4Route) == 12);

struct Ip4ModeData {
  bool IsStarted;
  uint32_t MaxPacketSize;  // of a datagram's data
  Ip4ConfigData ConfigData;
  bool IsConfigured;
  uint32_t GroupCount;
  Ipv4Address* GroupTable;
  uint32_t RouteCount;
  Ip4Route* RouteTable;
  uint32_t IcmpTypeCount;
  void* IcmpTypeList;
};

struct Ip4Protocol {
  static constexpr Guid kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr Guid kServiceGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
  using Self = Ip4Protocol;

  Status(EFIAPI* GetModeData)(const Self* self, Ip4ModeData* mode,
                              ManagedNetworkConfigData* managed, SimpleNetworkMode* adapter);
  Status(EFIAPI* Configure)(Self* self, const Ip4ConfigData* config);
  void* Groups;
  Status(EFIAPI* Routes)(Self* self, bool remove, const Ipv4Address* subnet,
                         const Ipv4Address* mask, const Ipv4Address* gateway);
  void* Transmit;
  void* Receive;
  void* Cancel;
  void* Poll;
};

}  // namespace qorv::efi
