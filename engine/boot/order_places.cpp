#include "engine/boot/order_places.h"

namespace qorv {

void ChooseOrderPlace(std::span<uint16_t> order, size_t place, uint16_t value,
                      uint16_t placeholder) {
  const uint16_t old = order[place];
  if (value == old) return;
  const auto standing = std::ranges::find(order, value);
  if (value == placeholder) {
    std::shift_left(order.begin() + static_cast<ptrdiff_t>(place), order.end(), 1);
    order.back() = placeholder;
  } else if (old != placeholder) {
    if (standing != order.end()) *standing = old;
    order[place] = value;
  } else if (standing != order.end()) {
    std::rotate(standing, standing + 1, std::find(standing, order.end(), placeholder));
  } else {
    *std::ranges::find(order, placeholder) = value;
  }
}

uint16_t StepOrderPlace(std::span<const uint16_t> order, size_t place, OrderStep step,
                        uint16_t placeholder) {
  if (order[place] == placeholder) return placeholder;
  if (step == OrderStep::TowardsFront) return order[place == 0 ? 0 : place - 1];
  const bool isLast = place + 1 == order.size() || order[place + 1] == placeholder;
  return order[isLast ? place : place + 1];
}

}  // namespace qorv
