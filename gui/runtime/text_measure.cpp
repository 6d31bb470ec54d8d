/*
 * Measures text and finds how much of it fits on one line. Both fit functions take code points off
 * the front, add up their advances and return a count of UTF-16 units. Breaking by characters
 * includes the one that reaches the width; breaking by words leaves out what overflows, except
 * white space.
 */
#include "gui/runtime/text_measure.h"

#include "gui/kit/utf16.h"

namespace qorv {
namespace {

bool IsWhiteSpace(char32_t codePoint) { return codePoint != 0 && codePoint <= U' '; }

// The end of the white space that begins at `index`, but no further than past a line feed.
size_t SkipWhiteSpace(std::u16string_view text, size_t index) {
  while (index < text.size() && IsWhiteSpace(text[index])) {
    if (text[index++] == u'\n') break;
  }
  return index;
}

}  // namespace

int MeasureTextWidth(std::u16string_view text, const kit::Paint& paint) {
  return paint.MeasureText(text);
}

size_t FitCharsInWidth(std::u16string_view text, const kit::Paint& paint, float width) {
  std::u16string_view rest = text;
  for (int used = 0; !rest.empty();) {
    used += paint.GetAdvance(kit::TakeCodePoint(rest));
    if (static_cast<float>(used) >= width) break;
  }
  return text.size() - rest.size();
}

size_t FitWordsInWidth(std::u16string_view text, const kit::Paint& paint, float width) {
  std::u16string_view rest = text;
  size_t wordStart = 0;
  for (int used = 0; !rest.empty();) {
    const size_t start = text.size() - rest.size();
    const char32_t codePoint = kit::TakeCodePoint(rest);
    const size_t end = text.size() - rest.size();
    if (codePoint == U'\n') return end;

    used += paint.GetAdvance(codePoint);
    const bool overflows = static_cast<float>(used) > width;
    if (IsWhiteSpace(codePoint)) {
      // White space that overflows stays on this line, so that the next one does not start with
      // it.
      if (overflows) return SkipWhiteSpace(text, start);
      wordStart = end;
    } else if (overflows) {
      if (wordStart != 0) return wordStart;
      // A first character wider than the line is taken anyway; returning 0 would keep a caller's
      // loop from advancing.
      return start != 0 ? start : end;
    }
  }
  return text.size();
}

}  // namespace qorv
