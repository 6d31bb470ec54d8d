#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace qorv {

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

// The bytes of one record or number.
template <PlainData T>
ByteSpan BytesOf(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
}

template <PlainData T>
MutableByteSpan MutableBytesOf(T& value) {
  return {reinterpret_cast<uint8_t*>(&value), sizeof(T)};
}

// The bytes of the elements of a vector, span or string.
template <typename Range>
ByteSpan BytesOfRange(const Range& range) {
  return {reinterpret_cast<const uint8_t*>(std::data(range)),
          std::size(range) * sizeof(*std::data(range))};
}

// Copies as much as fits and returns that count. The ranges may overlap.
inline size_t CopyBytes(MutableByteSpan to, ByteSpan from) {
  const size_t count = to.size() < from.size() ? to.size() : from.size();
  if (count != 0) std::memmove(to.data(), from.data(), count);
  return count;
}

inline bool SameBytes(ByteSpan a, ByteSpan b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Zeroes memory in a way that the optimiser keeps.
inline void Wipe(void* memory, size_t size) {
  if (size != 0) std::memset(memory, 0, size);
  asm volatile("" : : "r"(memory) : "memory");
}

template <typename Enum>
constexpr auto ToUnderlying(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

// The alignment is a power of two.
constexpr size_t AlignUp(size_t value, size_t alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

}  // namespace qorv
