#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "gui/kit/color.h"

namespace qorv {

struct ColorChange {
  size_t Index;  // In the text without its escape sequences.
  kit::Color Color;
};

// The colours that a text's escape sequences select, in order.
std::vector<ColorChange> FindColorChanges(std::u16string_view source);

}  // namespace qorv
