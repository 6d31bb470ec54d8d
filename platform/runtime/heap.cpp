// malloc and new, over the boot-services pool.

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/assert.h"
#include "platform/pool.h"
#include "platform/services.h"

namespace {

// Stands right before each block. Pool memory is aligned to 8 bytes only, so a block may begin
// further in.
struct BlockHeader {
  void* Pool;
  size_t Size;
};

constexpr size_t kAlignment = 16;
constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment / 2;

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

}  // namespace

extern "C" void* malloc(size_t size) noexcept {
  using namespace qorv;
  void* pool = nullptr;
  if (size > SIZE_MAX - kOverhead ||
      Failed(gBootServices->AllocatePool(efi::MemoryType::BootServicesData, size + kOverhead,
                                         &pool))) {
    return nullptr;
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(pool) + sizeof(BlockHeader);
  auto* block = reinterpret_cast<void*>(AlignUp(start, kAlignment));
  HeaderOf(block) = {pool, size};
  return block;
}

extern "C" void free(void* block) noexcept {
  if (block != nullptr) qorv::FreePool(HeaderOf(block).Pool);
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block != nullptr ? std::memset(block, 0, total) : nullptr;
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved == nullptr || block == nullptr) return moved;
  std::memcpy(moved, block, std::min(size, HeaderOf(block).Size));
  free(block);
  return moved;
}

// Plain `new` is for objects of a size that the program chose; without those it cannot go on.
void* operator new(size_t size) {
  void* block = malloc(size);
  if (block == nullptr) qorv::Panic("out of memory", __FILE_NAME__, __LINE__);
  return block;
}

const std::nothrow_t std::nothrow{};

void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
