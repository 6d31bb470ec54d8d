// The block routines, which carry every frame: sixteen bytes at a time.

#include <cstdint>
#include <cstring>

namespace {

using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = uint8_t;
constexpr size_t kChunk = sizeof(Chunk);

void CopyChunk(uint8_t* to, const uint8_t* from) {
  *reinterpret_cast<Chunk*>(to) = *reinterpret_cast<const Chunk*>(from);
}

void CopyForwards(uint8_t* to, const uint8_t* from, size_t size) {
  size_t done = 0;
#pragma GCC unroll 4
  for (; done + kChunk <= size; done += kChunk) CopyChunk(to + done, from + done);
  for (; done < size; ++done) to[done] = from[done];
}

void CopyBackwards(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= kChunk; size -= kChunk) CopyChunk(to + size - kChunk, from + size - kChunk);
  while (size-- != 0) to[size] = from[size];
}

}  // namespace

extern "C" void* memmove(void* to, const void* from, size_t size) noexcept {
  const bool overlapsAhead =
      reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  (overlapsAhead ? CopyBackwards : CopyForwards)(static_cast<uint8_t*>(to),
                                                 static_cast<const uint8_t*>(from), size);
  return to;
}

extern "C" void* memcpy(void* to, const void* from, size_t size) noexcept {
  CopyForwards(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

extern "C" void* memset(void* memory, int value, size_t size) noexcept {
  auto* bytes = static_cast<uint8_t*>(memory);
  const Chunk pattern = Chunk{} + static_cast<uint8_t>(value);
  size_t done = 0;
#pragma GCC unroll 4
  for (; done + kChunk <= size; done += kChunk) *reinterpret_cast<Chunk*>(bytes + done) = pattern;
  for (; done < size; ++done) bytes[done] = static_cast<uint8_t>(value);
  return memory;
}

extern "C" int memcmp(const void* first, const void* second, size_t size) noexcept {
  const auto* a = static_cast<const uint8_t*>(first);
  const auto* b = static_cast<const uint8_t*>(second);
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return a[i] - b[i];
  }
  return 0;
}
