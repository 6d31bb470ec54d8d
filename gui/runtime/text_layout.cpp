/*
 * Breaks a text into lines and draws them with their colours and caret, then maps x positions back
 * to indexes. SetText stores the stripped text and its colour changes; Draw walks the text with
 * FindLineEnd, places each line and, when wrapping by words, records it. The index lookups read
 * those records, so they need a Draw after a change of text or box.
 */
#include "gui/runtime/text_layout.h"

#include <cmath>

#include "gui/kit/utf16.h"
#include "gui/runtime/upcalls.h"

namespace qorv {
namespace {

bool HasManyLines(TextWrap wrap) {
  return wrap == TextWrap::LinesByWords || wrap == TextWrap::LinesByCharacters;
}

bool BreaksByWords(TextWrap wrap) {
  return wrap == TextWrap::OneLineByWords || wrap == TextWrap::LinesByWords;
}

}  // namespace

void CTextLayout::SetText(std::u16string_view text, const kit::Paint& paint) {
  // Taken from the raw text, since stripping removes the sequences that hold the colours.
  colorChanges_ = FindColorChanges(text);
  text_ = StripGuiEscapeSequences(text);
  paint_ = paint;
}

std::u16string_view CTextLayout::Slice(size_t start, size_t end) const {
  end = std::min(end, text_.size());
  return start < end ? std::u16string_view(text_).substr(start, end - start) : u"";
}

// With a column, the part before the TAB has to fit in TabStop and the rest gets what remains: 100
// and 200 for a box of 300 and a stop of 100. If the first part does not fit, the line ends before
// the TAB.
size_t CTextLayout::FindLineEnd(size_t start, bool byWords) const {
  const auto fit = byWords ? FitWordsInWidth : FitCharsInWidth;
  const size_t column = FindColumn(start);
  if (column == std::u16string::npos)
    return start + fit(Slice(start, text_.size()), paint_, Box.Width());
  const size_t lead = start + fit(Slice(start, column), paint_, TabStop);
  if (lead < column) return lead;
  return column + 1 + fit(Slice(column + 1, text_.size()), paint_, Box.Width() - TabStop);
}

// The TAB that starts a column in the line from `start`, if the box has room for the column.
size_t CTextLayout::FindColumn(size_t start) const {
  if (TabStop <= 0 || TabStop >= Box.Width()) return std::u16string::npos;
  const size_t column = text_.find(u'\t', start);
  // A missing TAB gives npos, which is less than nothing; a missing line feed gives npos too,
  // which a found TAB precedes.
  return column < text_.find(u'\n', start) ? column : std::u16string::npos;
}

int CTextLayout::CountLines() const {
  if (Box.Width() <= 0) return 0;
  int count = 0;
  size_t start = 0;
  do {
    ++count;
    start = FindLineEnd(start, WrapMode != TextWrap::LinesByCharacters);
  } while (start < text_.size());
  return count;
}

float CTextLayout::GetLineHeight() const {
  return static_cast<float>(paint_.TextSize) * LineSpacingScale + LineSpacingExtra;
}

float CTextLayout::GetTextHeight() const {
  return static_cast<float>(CountLines()) * GetLineHeight();
}

// The room is negative when the text is taller than the box, and centred text then starts above
// it. In a box 100 high, three lines of 22 leave 34, so centred text starts 17 down.
float CTextLayout::GetTextTop() const {
  if (VAlign != Alignment::Center && VAlign != Alignment::Far) return Box.Top;
  const float room = Box.Height() - (HasManyLines(WrapMode) ? GetTextHeight() : GetLineHeight());
  return Box.Top + (VAlign == Alignment::Center ? room / 2 : room);
}

// Trailing blanks are not measured, so that they do not push a centred or right-aligned line to
// the left.
float CTextLayout::GetLineLeft(size_t start, size_t end) const {
  if (paint_.Align == kit::TextAlign::Left) return Box.Left;
  while (end > start && text_[end - 1] <= u' ') --end;
  const float room = Box.Width() - static_cast<float>(MeasureTextWidth(Slice(start, end), paint_));
  return Box.Left + (paint_.Align == kit::TextAlign::Center ? room / 2 : room);
}

void CTextLayout::Draw(kit::Canvas& canvas) {
  // One default line stays recorded when nothing is drawn or lines break by characters;
  // FindCrossing relies on having one.
  lines_.assign(1, {});
  if (Box.Width() <= 0 || text_.empty()) return;
  const bool byWords = BreaksByWords(WrapMode);
  const float ascent = paint_.GetFontMetrics().Ascent;
  if (byWords) lines_.clear();

  bool caretDue = CaretVisible;
  float top = GetTextTop();
  size_t end = 0;
  for (size_t line = 0; line < kMaxLines && end < text_.size(); ++line) {
    const size_t start = std::exchange(end, FindLineEnd(end, byWords));
    const kit::PointF origin(GetLineLeft(start, end), top - ascent);
    if (byWords) lines_.push_back({start, end - EndsInBreak(end), static_cast<int>(origin.Y)});
    DrawLine(canvas, start, end, origin);
    // A caret at a line's end is drawn with this line, not again with the next.
    if (caretDue && CaretIndex <= end) {
      DrawCaret(canvas, start, end, origin);
      caretDue = false;
    }
    top += GetLineHeight();
    if (!HasManyLines(WrapMode) || top >= Box.Bottom) break;
  }

  // The loop stops at the end of the text, so the empty line after a final line feed is added
  // here: "ab" and a line feed give 0 to 2, then 3 to 3.
  if (byWords && end == text_.size() && text_.back() == u'\n' && lines_.size() < kMaxLines) {
    lines_.push_back({end, end, static_cast<int>(top - ascent)});
  }
}

// Whether the unit before `end` only separates its line from the next.
bool CTextLayout::EndsInBreak(size_t end) const {
  return text_[end - 1] == u'\n' || (text_[end - 1] == u' ' && end < text_.size());
}

void CTextLayout::DrawLine(kit::Canvas& canvas, size_t start, size_t end,
                           kit::PointF origin) const {
  kit::Paint paint = paint_;
  paint.Align = kit::TextAlign::Left;
  auto change = colorChanges_.begin();
  const auto drawUpTo = [&](size_t stop) {
    // Each line replays the changes from the first. Those before its start give empty runs and
    // only set the colour it begins with.
    for (; change != colorChanges_.end() && change->Index < stop; ++change) {
      const std::u16string_view run = Slice(start, change->Index);
      canvas.DrawText(run, origin, paint);
      origin.X += static_cast<float>(MeasureTextWidth(run, paint));
      start += run.size();
      paint.Color = change->Color;
    }
    canvas.DrawText(Slice(start, stop), origin, paint);
  };
  const size_t column = FindColumn(start);
  if (column >= end) return drawUpTo(end);
  drawUpTo(column);
  start = column + 1;
  origin.X = Box.Left + TabStop;
  drawUpTo(end);
}

void CTextLayout::DrawCaret(kit::Canvas& canvas, size_t start, size_t end,
                            kit::PointF origin) const {
  // Draw meets this caret on the line that the break ends, so it is moved down to the next one.
  if (CaretIndex == end && EndsInBreak(end)) {
    origin.Y += GetLineHeight();
  } else {
    origin.X += static_cast<float>(MeasureTextWidth(Slice(start, CaretIndex), paint_));
  }
  DrawCaretAt(canvas, origin, paint_);
}

void DrawCaretAt(kit::Canvas& canvas, kit::PointF foot, const kit::Paint& paint) {
  constexpr float kCaretHeight = 16;
  // Down the middle of one column of pixels, where the glyphs' baseline falls too.
  const float x = std::floor(foot.X) + 0.5F;
  const float y = std::floor(foot.Y + 0.5F);
  canvas.DrawLine({x, y}, {x, y - kCaretHeight}, paint);
}

CTextLayout::Crossing CTextLayout::FindCrossing(size_t line, float x) const {
  const Line& span = lines_[std::min(line, lines_.size() - 1)];
  // The text may have become shorter since the lines were recorded.
  const size_t start = std::min(span.Start, text_.size());
  Crossing crossing{start, start, 0, 0};
  for (std::u16string_view rest = Slice(start, span.End); crossing.X < x && !rest.empty();) {
    const size_t unitsBefore = rest.size();
    const auto advance = static_cast<float>(paint_.GetAdvance(kit::TakeCodePoint(rest)));
    crossing = {crossing.Index + unitsBefore - rest.size(), crossing.Index, crossing.X + advance,
                crossing.X};
  }
  return crossing;
}

// With advances of 10 and x at 25, Up gives the third boundary and Down the second. At a line feed
// or the text's end Down keeps the later one too, so that a caret can land there.
size_t CTextLayout::CharIndexAtX(CaretMove move, size_t line, float x) const {
  const Crossing crossing = FindCrossing(line, x);
  const bool atLineFeedOrEnd = crossing.Index == text_.size() || text_[crossing.Index] == u'\n';
  if (crossing.X == x || atLineFeedOrEnd || move == CaretMove::Up) return crossing.Index;
  return crossing.PreviousIndex;
}

size_t CTextLayout::CaretIndexAtX(size_t line, float x) const {
  const Crossing crossing = FindCrossing(line, x);
  return crossing.X - x > x - crossing.PreviousX ? crossing.PreviousIndex : crossing.Index;
}

}  // namespace qorv
