// An order as the user edits it: a row of places, with a placeholder for whatever is disabled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace qorv {

inline bool IsInOrder(std::span<const uint16_t> order, uint16_t value) {
  return std::ranges::find(order, value) != order.end();
}

// Makes the choice of `value` for one place, without ever leaving a gap among the enabled entries:
// two entries are exchanged, a disabled one drops out, and one chosen for an empty place goes last.
void ChooseOrderPlace(std::span<uint16_t> order, size_t place, uint16_t value,
                      uint16_t placeholder);

enum class OrderStep { TowardsFront, TowardsBack };

// The value to choose for a place so that its entry moves one step; its own where it cannot move.
uint16_t StepOrderPlace(std::span<const uint16_t> order, size_t place, OrderStep step,
                        uint16_t placeholder);

// Exchanges each entry that `belongsLast` with the first one behind it that does not.
void MoveEntriesLast(std::span<uint16_t> order, auto belongsLast) {
  for (auto entry = order.begin(); entry != order.end(); ++entry) {
    const auto other = std::find_if_not(entry, order.end(), belongsLast);
    if (other == order.end()) return;
    std::iter_swap(entry, other);
  }
}

}  // namespace qorv
