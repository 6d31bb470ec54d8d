#include "update/net/dns_message.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/status_code.h"

namespace qorv {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassInternet = 1;

constexpr size_t kLongestLabel = 63;
constexpr size_t kLongestName = 255;
constexpr uint8_t kPointerMark = 0xC0;

// A compression pointer is not followed, but has to lead to an earlier name.
void SkipName(ByteReader& in) {
  const size_t start = in.Position();
  while (const uint8_t length = in.U8()) {
    if (length >= kPointerMark) {
      const size_t target = (length - kPointerMark) << 8 | in.U8();
      if (target < kHeaderSize || target >= start) in.Fail();
      return;
    }
    in.Skip(length);
    if (length > kLongestLabel || in.Position() - start >= kLongestName) in.Fail();
  }
}

std::optional<efi::Ipv4Address> FirstAddress(ByteReader& in, uint16_t answerCount) {
  for (uint16_t i = 0; i < answerCount; ++i) {
    SkipName(in);
    const uint16_t type = in.Be16();
    const uint16_t recordClass = in.Be16();
    in.Skip(sizeof(uint32_t));  // time to live
    ByteReader data(in.Bytes(in.Be16()));
    if (!in.Ok()) break;
    if (type == kTypeA && recordClass == kClassInternet &&
        data.Remaining() == sizeof(efi::Ipv4Address)) {
      return data.Read<efi::Ipv4Address>();
    }
  }
  return std::nullopt;
}

std::nullopt_t Refuse(const char* reason) {
  DebugPrint("%a\n", reason);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view host) {
  ByteWriter out;
  out.Be16(id).Be16(kRecursionDesired).Be16(1);
  out.Zeros(kHeaderSize - out.Size());
  do {
    const std::string_view label = host.substr(0, host.find('.'));
    if (label.empty() || label.size() > kLongestLabel) return std::nullopt;
    out.U8(static_cast<uint8_t>(label.size())).Bytes(BytesOfRange(label));
    host.remove_prefix(std::min(label.size() + 1, host.size()));
  } while (!host.empty());
  if (out.U8(0).Size() - kHeaderSize > kLongestName) return std::nullopt;
  return out.Be16(kTypeA).Be16(kClassInternet).Take();
}

std::optional<efi::Ipv4Address> DNS_ParseResponse(ByteSpan query, ByteSpan response) {
  constexpr uint16_t kRequiredFlags = kIsResponse | kRecursionAvailable;
  constexpr size_t kTypeAndClassSize = 4;
  const ByteSpan name = query.first(query.size() - kTypeAndClassSize).subspan(kHeaderSize);

  ByteReader in(response);
  if (in.Be16() != ByteReader(query).Be16()) return Refuse("transaction id wrong!");
  if ((in.Be16() & kRequiredFlags) != kRequiredFlags) {
    return Refuse("Query error: not standard query!");
  }
  if (in.Be16() != 1) return Refuse("question count wrong!");
  const uint16_t answerCount = in.Be16();
  in.Seek(kHeaderSize);
  if (!SameBytes(in.Bytes(name.size()), name)) return Refuse("question query wrong!");
  if (in.Be16() != kTypeA || in.Be16() != kClassInternet) return Refuse("Not Type A,Class IN!");
  const auto address = FirstAddress(in, answerCount);
  return address ? address : Refuse("no IP answer!");
}

}  // namespace qorv
