#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace qorv {

inline constexpr int kNoSlot = -1;

// A fixed number of places for objects that it does not own; null is a free place. Places may be
// taken and given up in the middle of a walk.
template <class T, size_t Count>
class SlotTable {
 public:
  // The place that holds the object already, else the first free one, else `kNoSlot`.
  int Add(T& object) {
    auto slot = std::ranges::find(slots_, &object);
    if (slot == slots_.end()) slot = std::ranges::find(slots_, nullptr);
    if (slot == slots_.end()) return kNoSlot;
    *slot = &object;
    return static_cast<int>(slot - slots_.begin());
  }

  void Remove(T& object) { std::ranges::replace(slots_, &object, nullptr); }

  template <class Visit>
  void ForEach(Visit visit) {
    for (T* object : slots_) {
      if (object) visit(*object);
    }
  }

  T*& operator[](size_t index) { return slots_[index]; }
  static constexpr size_t size() { return Count; }

 private:
  std::array<T*, Count> slots_{};
};

}  // namespace qorv
