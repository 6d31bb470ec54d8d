#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/bytes.h"

namespace qorv {

// Builds a record, file header or packet field by field.
class ByteWriter {
 public:
  ByteWriter& Bytes(ByteSpan bytes) {
    const size_t start = bytes_.size();
    bytes_.resize(start + bytes.size());
    CopyBytes(MutableByteSpan(bytes_).subspan(start), bytes);
    return *this;
  }

  ByteWriter& Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
  }

  template <PlainData T>
  ByteWriter& Write(const T& value) {
    return Bytes(BytesOf(value));
  }

  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& Le16(uint16_t value) { return Write(value); }
  ByteWriter& Le32(uint32_t value) { return Write(value); }
  ByteWriter& Le64(uint64_t value) { return Write(value); }
  ByteWriter& Be16(uint16_t value) { return Write(__builtin_bswap16(value)); }
  ByteWriter& Be32(uint32_t value) { return Write(__builtin_bswap32(value)); }

  // Texts are written with their terminator.
  ByteWriter& Utf16String(std::u16string_view text) { return Bytes(BytesOfRange(text)).Le16(0); }
  ByteWriter& AsciiString(std::string_view text) { return Bytes(BytesOfRange(text)).U8(0); }

  size_t Size() const { return bytes_.size(); }
  ByteSpan Span() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace qorv
