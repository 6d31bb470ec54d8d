// Finds the update server's address with one query over the firmware's UDP.
#pragma once

#include <vector>

#include "platform/efi/udp4.h"
#include "platform/protocols/network_clients.h"
#include "platform/service_child.h"
#include "update/net/transport.h"

namespace qorv {

extern QorvDnsProtocol gDnsClient;

// DNSInit takes these two; a look-up sets the third.
extern efi::Ipv4Address gStationAddress;
extern efi::Ipv4Address gDnsServerAddress;
extern efi::Ipv4Address gServerAddress;

// A UDP instance, with all that its driver may refer to while a request is pending.
struct Udp4Pack {
  std::vector<uint8_t> Query;
  efi::Udp4TransmitData TxData;
  efi::Udp4Token TxToken;
  efi::Udp4Token RxToken;
  Completion TxFlag;
  Completion RxFlag;
  ServiceChild<efi::Udp4Protocol> Udp4;
};

struct DnsClientContext {
  efi::Handle ImageHandle;
  efi::Udp4ConfigData Udp4CfgData;
  Udp4Pack Pack;
};

}  // namespace qorv
