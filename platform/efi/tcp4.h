// EFI_TCP4_PROTOCOL.
#pragma once

#include "platform/efi/network_types.h"

namespace qorv::efi {

struct Tcp4AccessPoint {
  bool UseDefaultAddress;
  Ipv4Address StationAddress;
  Ipv4Address SubnetMask;
  uint16_t StationPort;
  Ipv4Address RemoteAddress;
  uint16_t RemotePort;
  bool ActiveFlag;
};

// Times are in seconds.
struct Tcp4Option {
  uint32_t ReceiveBufferSize;
  uint32_t SendBufferSize;
  uint32_t MaxSynBackLog;
  uint32_t ConnectionTimeout;
  uint32_t DataRetries;
  uint32_t FinTimeout;
  uint32_t TimeWaitTimeout;
  uint32_t KeepAliveProbes;
  uint32_t KeepAliveTime;
  uint32_t KeepAliveInterval;
  bool EnableNagle;
  bool EnableTimeStamp;
  bool EnableWindowScaling;
  bool EnableSelectiveAck;
  bool EnablePathMtuDiscovery;
};

struct Tcp4ConfigData {
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  Tcp4AccessPoint AccessPoint;
  const Tcp4Option* ControlOption;
};
static_assert(sizeof(Tcp4ConfigData) == 32);

struct Tcp4TransmitData {
  bool Push;
  bool Urgent;
  uint32_t DataLength;
  uint32_t FragmentCount;
  FragmentData Fragment;
};

struct Tcp4ReceiveData {
  bool UrgentFlag;
  uint32_t DataLength;
  uint32_t FragmentCount;
  FragmentData Fragment;
};

struct Tcp4IoToken {
  CompletionToken Completion;
  union {
    Tcp4ReceiveData* RxData;
    Tcp4TransmitData* TxData;
  };
};

struct Tcp4CloseToken {
  CompletionToken Completion;
  bool AbortOnClose;
};

struct Tcp4Protocol {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kServiceGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
  using Self = Tcp4Protocol;

  void* GetModeData;
  Status(EFIAPI* Configure)(Self* self, const Tcp4ConfigData* config);
  Status(EFIAPI* Routes)(Self* self, bool remove, const Ipv4Address* subnet,
                         const Ipv4Address* mask, const Ipv4Address* gateway);
  Status(EFIAPI* Connect)(Self* self, CompletionToken* token);
  void* Accept;
  Status(EFIAPI* Transmit)(Self* self, Tcp4IoToken* token);
  Status(EFIAPI* Receive)(Self* self, Tcp4IoToken* token);
  Status(EFIAPI* Close)(Self* self, Tcp4CloseToken* token);
  void* Cancel;
  Status(EFIAPI* Poll)(Self* self);
};

}  // namespace qorv::efi
