// A network port with the firmware's drivers above it. The test plays whatever lies behind: in
// frames for Managed Network, in datagrams for UDP, and in requests and replies for TCP.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/efi/tcp4.h"
#include "platform/efi/udp4.h"
#include "platform/protocols/pppoe_ip4_config.h"

namespace qorv::test {

struct Lease {
  efi::Ipv4Address Address = {198, 51, 100, 7};
  efi::Ipv4Address Mask = {255, 255, 255, 0};
  efi::Ipv4Address Router = {198, 51, 100, 1};
};

struct TcpReply {
  enum class Ending { StayOpen, Close, Reset };

  std::vector<uint8_t> Bytes;
  size_t PieceSize = SIZE_MAX;  // what one receive gets at most
  Ending Then = Ending::StayOpen;
  // While it holds, nothing more arrives: the line has stopped carrying the server's traffic.
  std::function<bool()> Stalled;
};

// It is plugged in for good, so it must outlive the driver's use of it.
class NetworkPort {
 public:
  static constexpr EthernetAddress kAddress = {0x02, 0, 0, 0, 0, 0x01};

  NetworkPort();
  NetworkPort(const NetworkPort&) = delete;
  ~NetworkPort();

  efi::Handle Handle() const { return handle_; }

  // What answers. Without one of these there is silence, and no TCP connection comes about.
  std::optional<Lease> Dhcp;
  std::function<std::optional<std::vector<uint8_t>>(ByteSpan datagram)> Udp;
  std::function<TcpReply(const std::string& request)> Tcp;
  std::function<void(ByteSpan frame)> Wire;

  // A whole Ethernet frame arrives.
  void Deliver(ByteSpan frame);
  // The server closes the TCP connections that are open now.
  void CloseConnections();

  // What the driver has done.
  int DhcpStarts = 0;
  bool DhcpRunning = false;
  std::vector<efi::Udp4ConfigData> UdpConfigurations;
  std::vector<efi::Tcp4AccessPoint> TcpConnections;
  std::vector<efi::Ipv4Address> Gateways;  // of the routes added to UDP and TCP instances
  std::optional<PppoeIp4ConfigData> PppoeSession;
  size_t OpenInstances() const;

 private:
  struct Drivers;

  efi::Handle handle_ = nullptr;
  std::unique_ptr<Drivers> drivers_;
};

}  // namespace qorv::test
