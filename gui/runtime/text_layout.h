#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gui/kit/canvas.h"
#include "gui/runtime/alignment.h"
#include "gui/runtime/text_colors.h"
#include "gui/runtime/text_measure.h"

namespace qorv {

enum class TextWrap : uint8_t {
  OneLineByWords = 0,
  LinesByWords = 1,
  OneLineByCharacters = 2,
  LinesByCharacters = 3,
};

// Which way a caret moves to another line.
enum class CaretMove { Up = 3, Down = 4 };

// Breaks a text into lines inside a box and draws it. Indexes count UTF-16 units of the text
// without its colour escape sequences.
class CTextLayout {
 public:
  static constexpr size_t kMaxLines = 50;

  struct Line {
    size_t Start = 0;
    size_t End = 0;  // At the line feed or space that ends the line, else one past its last unit.
    int Y = 0;       // The baseline.
  };

  // Copies the text and the paint.
  void SetText(std::u16string_view text, const kit::Paint& paint);
  const std::u16string& GetText() const { return text_; }
  const kit::Paint& GetPaint() const { return paint_; }

  // At least 1, but 0 in a box without width. A final line feed starts no line here.
  int CountLines() const;
  float GetLineHeight() const;
  float GetTextHeight() const;

  // Draws the lines that begin inside the box, at most `kMaxLines`, and records them.
  void Draw(kit::Canvas& canvas);

  // The lines of the last `Draw`, with an empty one after a final line feed; never none. Only
  // wrapping by words records them.
  const std::vector<Line>& GetLines() const { return lines_; }

  // The index under x, which counts from the line's start: moving up rounds it up, moving down
  // rounds it down.
  size_t CharIndexAtX(CaretMove move, size_t line, float x) const;
  // The nearest boundary between characters; a tie goes to the later one.
  size_t CaretIndexAtX(size_t line, float x) const;

  kit::RectF Box;
  // The line height is the text size times the scale, plus the extra.
  float LineSpacingScale = 1;
  float LineSpacingExtra = 0;
  TextWrap WrapMode = TextWrap::LinesByWords;
  // From the box's left edge: where the first TAB of a line moves the rest of that line, so that
  // the texts of several layouts line up in a column. At 0 a TAB is drawn as any character is.
  float TabStop = 0;
  Alignment VAlign = Alignment::Near;
  bool CaretVisible = false;
  size_t CaretIndex = 0;

 private:
  // The first boundary of a line at or beyond an x, and the boundary before it.
  struct Crossing {
    size_t Index;
    size_t PreviousIndex;
    float X;
    float PreviousX;
  };

  Crossing FindCrossing(size_t line, float x) const;
  std::u16string_view Slice(size_t start, size_t end) const;
  size_t FindLineEnd(size_t start, bool byWords) const;
  size_t FindColumn(size_t start) const;
  bool EndsInBreak(size_t end) const;
  float GetTextTop() const;
  float GetLineLeft(size_t start, size_t end) const;
  void DrawLine(kit::Canvas& canvas, size_t start, size_t end, kit::PointF origin) const;
  void DrawCaret(kit::Canvas& canvas, size_t start, size_t end, kit::PointF origin) const;

  std::u16string text_;
  std::vector<ColorChange> colorChanges_;
  kit::Paint paint_;
  std::vector<Line> lines_{1};
};

// Draws a caret that stands on the baseline at this point.
void DrawCaretAt(kit::Canvas& canvas, kit::PointF foot, const kit::Paint& paint);

}  // namespace qorv
