#include "board/pointer/pointer_queue.h"

namespace qorv::board {

void PointerQueue::Push(const PointerSample& sample) {
  if (sample == Newest()) return;
  const bool continuesMove =
      waiting_ > 0 && sample.Button == Newest().Button && sample.Button == At(waiting_ - 1).Button;
  // A full queue gives up its newest sample, so that it still ends in the device's true state.
  if (!continuesMove && waiting_ + 1 < kCapacity) ++waiting_;
  samples_[(current_ + waiting_) % kCapacity] = sample;
}

bool PointerQueue::Advance() {
  if (waiting_ == 0) return false;
  current_ = (current_ + 1) % kCapacity;
  --waiting_;
  return true;
}

void PointerQueue::ResetTo(const PointerSample& sample) {
  samples_[current_] = sample;
  waiting_ = 0;
}

}  // namespace qorv::board
