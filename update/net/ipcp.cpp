#include "update/net/ipcp.h"

#include "update/net/ppp.h"

namespace qorv {
namespace {

enum IpcpOption : uint8_t {
  NCP_IP_ADDRESS = 3,
  NCP_PRIMARY_DNS_ADDRESS = 129,
  NCP_SECONDARY_DNS_ADDRESS = 131,
};

struct AddressOption {
  IpcpOption Type;
  IpcpAddress IPCPRecord::*Address;
};

// In the order of our request.
constexpr AddressOption kAddressOptions[] = {
    {NCP_IP_ADDRESS, &IPCPRecord::Own},
    {NCP_PRIMARY_DNS_ADDRESS, &IPCPRecord::PrimaryDns},
    {NCP_SECONDARY_DNS_ADDRESS, &IPCPRecord::SecondaryDns},
};

// Null for an option that is unknown or holds no address.
IpcpAddress* AddressFor(IPCPRecord& ipcp, const PppOption& option) {
  if (option.Value.size() != sizeof(efi::Ipv4Address)) return nullptr;
  for (const auto& [type, address] : kAddressOptions) {
    if (type == option.Type) return &(ipcp.*address);
  }
  return nullptr;
}

efi::Ipv4Address AddressIn(const PppOption& option) {
  return ByteReader(option.Value).Read<efi::Ipv4Address>();
}

ByteWriter RequestOptions(const PppControl& ppp) {
  ByteWriter options;
  for (const auto& [type, member] : kAddressOptions) {
    const IpcpAddress& address = ppp.Ipcp.*member;
    if (address.Requested) AddPppOption(options, type, address.Value);
  }
  return options;
}

OptionReply NCP_Configure_Req_Check(PppControl& ppp, const PppOptions& options) {
  OptionReply reply;
  for (const PppOption& option : options) {
    IpcpAddress* address = AddressFor(ppp.Ipcp, option);
    if (address == &ppp.Ipcp.Own) continue;  // In the peer's request it is the peer's own.
    if (address == nullptr || AddressIn(option) == efi::Ipv4Address{}) {
      reply.Reject(option);
    } else {
      address->Value = AddressIn(option);
    }
  }
  return reply;
}

void NCP_Configure_Nak_Check(PppControl& ppp, const PppOptions& options) {
  for (const PppOption& option : options) {
    if (IpcpAddress* address = AddressFor(ppp.Ipcp, option)) address->Value = AddressIn(option);
  }
}

bool NCP_IP_Configure_Reject_Check(PppControl& ppp, const PppOptions& options) {
  for (const PppOption& option : options) {
    if (IpcpAddress* address = AddressFor(ppp.Ipcp, option)) address->Requested = false;
  }
  return ppp.Ipcp.Own.Requested;
}

}  // namespace

const PppOptionRules kIpcpRules = {
    .Protocol = PppProtocol::Ipcp,
    .LastCode = LcpCode::TerminateAck,
    .RequestOptions = RequestOptions,
    .CheckRequest = NCP_Configure_Req_Check,
    .CheckNak = NCP_Configure_Nak_Check,
    .CheckReject = NCP_IP_Configure_Reject_Check,
};

}  // namespace qorv
