#pragma once

#include <cstddef>
#include <string_view>

#include "gui/kit/paint.h"

namespace qorv {

// In whole pixels.
int MeasureTextWidth(std::u16string_view text, const kit::Paint& paint);

// The number of UTF-16 units on the first line when lines break anywhere: up to and including the
// character that reaches the width.
size_t FitCharsInWidth(std::u16string_view text, const kit::Paint& paint, float width);

// The same when lines break between words and after a line feed. A word wider than the line is
// broken; a text that is not empty always gives at least one character.
size_t FitWordsInWidth(std::u16string_view text, const kit::Paint& paint, float width);

}  // namespace qorv
