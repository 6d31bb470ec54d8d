#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/protocols/pointer_input.h"

namespace qorv::board {

struct PointerSample {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Z = 0;
  PointerButtonCode Button = PointerButtonCode::None;

  bool operator==(const PointerSample&) const = default;
};

// The pointer's states between the devices and their reader. Every press and release is kept at
// the place where it happened, however slowly the reader polls, while a run of moves shrinks to
// its end, so that the pointer never lags. It allocates nothing: notifications fill it.
class PointerQueue {
 public:
  void Push(const PointerSample& sample);
  // Makes the oldest waiting sample the current one. False when none waits.
  bool Advance();
  // Drops what waits and makes `sample` the current one.
  void ResetTo(const PointerSample& sample);

  const PointerSample& Current() const { return At(0); }
  const PointerSample& Newest() const { return At(waiting_); }
  bool HasWaiting() const { return waiting_ > 0; }

 private:
  static constexpr size_t kCapacity = 64;

  const PointerSample& At(size_t age) const { return samples_[(current_ + age) % kCapacity]; }

  std::array<PointerSample, kCapacity> samples_{};
  size_t current_ = 0;
  size_t waiting_ = 0;
};

}  // namespace qorv::board
