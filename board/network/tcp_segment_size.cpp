#include "board/network/tcp_segment_size.h"

#include <optional>

#include "platform/byte_reader.h"

namespace qorv::board {
namespace {

constexpr size_t kPlainHeaderSize = 20;  // IPv4's and TCP's alike
constexpr size_t kWordSize = 4;

// Empty unless the datagram holds the beginning of one.
MutableByteSpan TcpSegmentIn(MutableByteSpan datagram) {
  constexpr uint8_t kHeaderWordsMask = 0x0F;
  constexpr size_t kFragmentField = 6;
  constexpr uint16_t kFragmentOffsetMask = 0x1FFF;
  constexpr uint8_t kTcp = 6;
  ByteReader in(datagram);
  const size_t headerSize = (in.U8() & kHeaderWordsMask) * kWordSize;
  in.Seek(kFragmentField);
  const bool isFirstFragment = (in.Be16() & kFragmentOffsetMask) == 0;
  in.Skip(1);  // time to live
  const bool isTcp = in.U8() == kTcp;
  in.Seek(headerSize);
  return in.Ok() && isFirstFragment && isTcp ? datagram.subspan(headerSize) : MutableByteSpan();
}

// Where in a SYN segment the announced size lies.
std::optional<size_t> FindSegmentSize(ByteSpan segment) {
  constexpr size_t kHeaderSizeField = 12;
  constexpr uint8_t kSyn = 0x02;
  enum : uint8_t { kEndOfOptions, kNoOperation, kMaximumSegmentSize };
  constexpr size_t kOptionHeaderSize = 2;

  ByteReader in(segment);
  in.Seek(kHeaderSizeField);
  const size_t headerSize = (in.U8() >> 4) * kWordSize;
  if ((in.U8() & kSyn) == 0 || headerSize > segment.size()) return std::nullopt;

  ByteReader options(segment.first(headerSize));
  options.Seek(kPlainHeaderSize);
  for (uint8_t kind = options.U8(); kind != kEndOfOptions; kind = options.U8()) {
    if (kind == kNoOperation) continue;
    const ByteSpan value = options.Bytes(options.U8() - kOptionHeaderSize);
    if (kind == kMaximumSegmentSize && value.size() == sizeof(uint16_t)) {
      return options.Position() - value.size();
    }
  }
  return std::nullopt;
}

uint16_t ReadBe16(ByteSpan bytes, size_t offset) {
  return ByteReader(bytes.subspan(offset)).Be16();
}

void WriteBe16(MutableByteSpan bytes, size_t offset, uint16_t value) {
  CopyBytes(bytes.subspan(offset), BytesOf(__builtin_bswap16(value)));
}

// Mends the checksum as RFC 1624 says, so that a damaged segment stays damaged.
void ReplaceField(MutableByteSpan segment, size_t offset, uint16_t value) {
  constexpr size_t kChecksumField = 16;
  const auto asSummed = [offset](uint16_t field) {
    return offset % 2 == 0 ? field : __builtin_bswap16(field);
  };
  uint32_t sum = static_cast<uint16_t>(~ReadBe16(segment, kChecksumField));
  sum += static_cast<uint16_t>(~asSummed(ReadBe16(segment, offset))) + asSummed(value);
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  WriteBe16(segment, offset, value);
  WriteBe16(segment, kChecksumField, static_cast<uint16_t>(~sum));
}

}  // namespace

void LimitTcpSegmentSize(MutableByteSpan datagram, uint16_t mtu) {
  const auto limit = static_cast<uint16_t>(mtu - 2 * kPlainHeaderSize);
  const MutableByteSpan segment = TcpSegmentIn(datagram);
  const auto offset = FindSegmentSize(segment);
  if (offset && ReadBe16(segment, *offset) > limit) ReplaceField(segment, *offset, limit);
}

}  // namespace qorv::board
