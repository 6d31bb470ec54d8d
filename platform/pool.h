#pragma once

#include <memory>
#include <utility>

#include "platform/bytes.h"

namespace qorv {

// Zero-filled boot-services pool memory, or null.
void* AllocateZeroPool(size_t size);

// Null is allowed.
void FreePool(const void* memory);

struct PoolDeleter {
  void operator()(const void* memory) const { FreePool(memory); }
};

// Owns plain data that came from the pool or will be handed to the firmware.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Lets a protocol's out-parameter fill an owner: `ExtractConfig(..., OutPtr(results))`.
// The owner takes the pointer at the end of the full expression.
template <typename T>
class OutPtr {
 public:
  explicit OutPtr(PoolPtr<T>& owner) : owner_(owner) {}
  OutPtr(const OutPtr&) = delete;
  ~OutPtr() { owner_.reset(raw_); }

  operator typename PoolPtr<T>::pointer *() { return &raw_; }  // NOLINT: converts by design

 private:
  PoolPtr<T>& owner_;
  typename PoolPtr<T>::pointer raw_ = nullptr;
};

// A block of pool memory and its size. Unlike a vector, it reports running out of memory, so it
// holds whatever is sized by outside data. It is false when it holds no block.
class Buffer {
 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept { *this = std::move(other); }
  Buffer& operator=(Buffer&& other) noexcept {
    memory_ = std::move(other.memory_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // Zero-filled.
  static Buffer Allocate(size_t size);
  static Buffer Copy(ByteSpan bytes);
  // Takes over a block that the firmware allocated.
  static Buffer Adopt(void* memory, size_t size);

  // Keeps the contents and zero-fills what is added. On failure nothing changes.
  [[nodiscard]] bool Resize(size_t size);

  // Hands the block to a caller, who frees it.
  [[nodiscard]] uint8_t* Release() {
    size_ = 0;
    return memory_.release();
  }

  explicit operator bool() const { return memory_ != nullptr; }

  // Spelled as the standard containers spell them, so that a Buffer converts to a span.
  uint8_t* data() { return memory_.get(); }
  const uint8_t* data() const { return memory_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* begin() { return data(); }
  uint8_t* end() { return data() + size_; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size_; }
  uint8_t& operator[](size_t index) { return data()[index]; }
  uint8_t operator[](size_t index) const { return data()[index]; }

  MutableByteSpan Span() { return {data(), size_}; }
  ByteSpan Span() const { return {data(), size_}; }

 private:
  PoolPtr<uint8_t> memory_;
  size_t size_ = 0;
};

}  // namespace qorv
