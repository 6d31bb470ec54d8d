#pragma once

#include <string>

#include "platform/bytes.h"

namespace qorv {

// Reads bytes whose lengths nobody vouches for. A read past the end gives zeros or an empty result
// and fails the reader for good, so a parser reads all its fields and asks Ok() once.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return Remaining() == 0; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

  // Fails the reader over a value that the caller found wrong.
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

  ByteSpan Bytes(size_t count) {
    if (count > Remaining()) {
      Fail();
      return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  ByteSpan Rest() { return Bytes(Remaining()); }
  void Skip(size_t count) { Bytes(count); }

  void Seek(size_t position) {
    if (!ok_ || position > bytes_.size()) return Fail();
    position_ = position;
  }

  // A record or number as it lies in memory, at any alignment.
  template <PlainData T>
  T Read() {
    T value{};
    CopyBytes(MutableBytesOf(value), Bytes(sizeof(T)));
    return value;
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t Le16() { return Read<uint16_t>(); }
  uint32_t Le24() { return static_cast<uint32_t>(Le(3)); }
  uint32_t Le32() { return Read<uint32_t>(); }
  uint64_t Le64() { return Read<uint64_t>(); }
  uint16_t Be16() { return __builtin_bswap16(Le16()); }
  uint32_t Be32() { return __builtin_bswap32(Le32()); }

  // A little-endian number of `width` bytes; bytes beyond the eighth are skipped.
  uint64_t Le(size_t width) {
    uint64_t value = 0;
    CopyBytes(MutableBytesOf(value), Bytes(width));
    return value;
  }

  // A text up to its terminator, which must be there and is consumed.
  std::u16string Utf16String();
  std::string AsciiString();

 private:
  ByteSpan bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace qorv
