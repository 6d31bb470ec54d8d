#include "platform/pool.h"

#include "platform/services.h"

namespace qorv {

void* AllocateZeroPool(size_t size) {
  void* memory = nullptr;
  if (Failed(gBootServices->AllocatePool(efi::MemoryType::BootServicesData, size, &memory))) {
    return nullptr;
  }
  return std::memset(memory, 0, size);
}

void FreePool(const void* memory) {
  if (memory != nullptr) IgnoreStatus(gBootServices->FreePool(const_cast<void*>(memory)));
}

Buffer Buffer::Allocate(size_t size) { return Adopt(AllocateZeroPool(size), size); }

Buffer Buffer::Copy(ByteSpan bytes) {
  Buffer copy = Allocate(bytes.size());
  CopyBytes(copy, bytes);
  return copy;
}

Buffer Buffer::Adopt(void* memory, size_t size) {
  Buffer buffer;
  buffer.memory_.reset(static_cast<uint8_t*>(memory));
  buffer.size_ = memory != nullptr ? size : 0;
  return buffer;
}

bool Buffer::Resize(size_t size) {
  Buffer resized = Allocate(size);
  if (!resized) return false;
  CopyBytes(resized, *this);
  *this = std::move(resized);
  return true;
}

}  // namespace qorv
