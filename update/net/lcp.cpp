#include "update/net/lcp.h"

#include "update/net/ppp.h"
#include "update/net/random.h"

namespace qorv {
namespace {

enum LcpOption : uint8_t {
  kMru = 1,
  kAsyncControlCharacterMap = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressAndControlFieldCompression = 8,
  kFcsAlternatives = 9,
};

constexpr uint16_t kSmallestMru = 128;

void AddBe16Option(ByteWriter& options, LcpOption type, uint16_t value) {
  AddPppOption(options, type, ByteWriter().Be16(value).Span());
}

ByteWriter RequestOptions(const PppControl& ppp) {
  ByteWriter options;
  if (ppp.Lcp.MruEnabled) AddBe16Option(options, kMru, ppp.Lcp.Mru);
  if (ppp.Lcp.MagicNumber != 0) AddPppOption(options, kMagicNumber, BytesOf(ppp.Lcp.MagicNumber));
  return options;
}

void CheckAuthentication(LCPService& lcp, const PppOption& option, OptionReply& reply) {
  switch (PppProtocol{ByteReader(option.Value).Be16()}) {
    case PppProtocol::Chap: lcp.PPPAuthType = PppAuthType::Chap; break;
    case PppProtocol::Pap: lcp.PPPAuthType = PppAuthType::Pap; break;
    default:
      AddBe16Option(reply.NakBuffer, kAuthenticationProtocol, ToUnderlying(PppProtocol::Pap));
  }
}

// Our own number suggests that the link is looped back.
void CheckMagicNumber(const LCPService& lcp, const PppOption& option, OptionReply& reply) {
  if (!SameBytes(option.Value, BytesOf(lcp.MagicNumber))) return;
  const uint32_t other = LCP_Magic_Number(lcp.MagicNumber);
  AddPppOption(reply.NakBuffer, kMagicNumber, ByteWriter().Be32(other).Span());
}

OptionReply LCP_Configure_Req_Check(PppControl& ppp, const PppOptions& options) {
  OptionReply reply;
  ppp.Lcp.PPPAuthType = PppAuthType::None;
  for (const PppOption& option : options) {
    switch (option.Type) {
      case kAuthenticationProtocol: CheckAuthentication(ppp.Lcp, option, reply); break;
      case kMagicNumber: CheckMagicNumber(ppp.Lcp, option, reply); break;
      case kMru:
      case kAsyncControlCharacterMap:
      case kProtocolFieldCompression:
      case kAddressAndControlFieldCompression:
      case kFcsAlternatives: break;
      default: reply.Reject(option);
    }
  }
  return reply;
}

void LCP_Configure_Nak_Check(PppControl& ppp, const PppOptions& options) {
  LCPService& lcp = ppp.Lcp;
  for (const PppOption& option : options) {
    if (option.Type == kMagicNumber) lcp.MagicNumber = LCP_Magic_Number(lcp.MagicNumber);
    if (option.Type == kMru) {
      // PPPoE forbids asking for more than fits a frame; not asking at all ends the argument.
      const uint16_t suggested = ByteReader(option.Value).Be16();
      lcp.MruEnabled = suggested >= kSmallestMru && suggested <= kPppoeMru;
      if (lcp.MruEnabled) lcp.Mru = suggested;
    }
  }
}

bool LCP_Configure_Reject_Check(PppControl& ppp, const PppOptions& options) {
  for (const PppOption& option : options) {
    if (option.Type == kMru) ppp.Lcp.MruEnabled = false;
    if (option.Type == kMagicNumber) ppp.Lcp.MagicNumber = 0;
  }
  return true;
}

}  // namespace

const PppOptionRules kLcpRules = {
    .Protocol = PppProtocol::Lcp,
    .LastCode = LcpCode::DiscardRequest,
    .RequestOptions = RequestOptions,
    .CheckRequest = LCP_Configure_Req_Check,
    .CheckNak = LCP_Configure_Nak_Check,
    .CheckReject = LCP_Configure_Reject_Check,
};

uint32_t LCP_Magic_Number(uint32_t other) {
  uint32_t number = Random_From_Time();
  while (number == 0 || number == other) ++number;
  return number;
}

}  // namespace qorv
