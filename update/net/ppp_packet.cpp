#include "update/net/ppp_packet.h"

#include <algorithm>

namespace qorv {
namespace {

constexpr size_t kOptionHeaderSize = 2;

uint8_t gLastIdentifier;

}  // namespace

std::optional<PppPacket> ParsePppPacket(ByteSpan bytes) {
  ByteReader in(bytes);
  const uint8_t code = in.U8();
  const uint8_t identifier = in.U8();
  const size_t length = in.Be16();
  if (!in.Ok() || length < kPppHeaderSize || length > std::min<size_t>(bytes.size(), kPppoeMru)) {
    return std::nullopt;
  }
  return PppPacket{code, identifier, in.Bytes(length - kPppHeaderSize), bytes.first(length)};
}

std::vector<uint8_t> BuildPppPacket(uint8_t code, uint8_t identifier, ByteSpan data) {
  data = data.first(std::min(data.size(), kLongestPppData));
  const auto length = static_cast<uint16_t>(kPppHeaderSize + data.size());
  return ByteWriter().U8(code).U8(identifier).Be16(length).Bytes(data).Take();
}

std::optional<PppOptions> ParsePppOptions(ByteSpan data) {
  PppOptions options;
  for (ByteReader in(data); !in.AtEnd();) {
    const uint8_t type = in.U8();
    const size_t length = in.U8();
    if (length < kOptionHeaderSize) return std::nullopt;
    options.push_back({type, in.Bytes(length - kOptionHeaderSize)});
    if (!in.Ok()) return std::nullopt;
  }
  return options;
}

void AddPppOption(ByteWriter& options, uint8_t type, ByteSpan value) {
  const size_t length = kOptionHeaderSize + value.size();
  if (options.Size() + length > kLongestPppData) return;
  options.U8(type).U8(static_cast<uint8_t>(length)).Bytes(value);
}

uint8_t PPP_Next_Identifier() { return ++gLastIdentifier; }

}  // namespace qorv
