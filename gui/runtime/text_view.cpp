/*
 * Shows one text through a CTextLayout, which is set up afresh from the public fields for each
 * measurement and drawing. SetText sizes the element if it sizes itself; Paint draws the shadow,
 * then the text over it. Both passes go through DrawText, which sets up the layout before aligning
 * it, since the set-up resets the box and the paint.
 */
#include "gui/runtime/text_view.h"

#include "gui/runtime/font_table.h"

namespace qorv {
namespace {

// Room below the last line of a view that sizes itself.
constexpr int kAutoHeightPadding = 4;
constexpr int kShadowOffsetBias = 2;

TextWrap ChooseWrap(bool multiLine, bool wordWrap) {
  if (multiLine) return wordWrap ? TextWrap::LinesByWords : TextWrap::LinesByCharacters;
  return wordWrap ? TextWrap::OneLineByWords : TextWrap::OneLineByCharacters;
}

}  // namespace

void CTextView::SetText(std::u16string_view text) {
  // Only empty after empty is skipped: setting the same text again has to fit the element to
  // changed fields.
  if (text.empty() && text_.empty()) return;
  text_ = std::u16string(text);
  // Held until both calls have returned; without an element the text is just stored.
  if (const Ref<CElement> element = KeepAlive()) {
    FitElementToText(*element);
    element->MarkLayoutDirty();
  }
}

kit::Paint CTextView::GetTextPaint() const {
  kit::Paint paint{.AntiAlias = true, .Typeface = FindTypeface(FontGuid)};
  if (TextSize > 0) paint.TextSize = TextSize;
  if (const CElement* element = GetElement()) {
    paint.Color = element->GetForegroundColor();
    if (BlurEnabled) paint.Blur = {BlurRadius, element->GetShadowBlurStyle()};
  }
  return paint;
}

void CTextView::SetUpLayout(const kit::Paint& paint, int width, int height) {
  layout_.WrapMode = ChooseWrap(MultiLine, WordWrap);
  layout_.LineSpacingScale = LineSpacingScale;
  layout_.LineSpacingExtra = LineSpacingExtra;
  layout_.VAlign = VAlign;
  layout_.TabStop = static_cast<float>(TabStop);
  layout_.CaretVisible = CaretVisible;
  layout_.CaretIndex = CaretIndex;
  // LeftIndent shifts the box without narrowing it; RightInset takes from the right only.
  layout_.Box = kit::Rect::FromSize(LeftIndent + InsetX, InsetY, width - RightInset, height);
  layout_.SetText(text_, paint);
}

void CTextView::FitElementToText(CElement& element) {
  const bool fitsBoth = element.GetAutoSize();
  const bool fitsHeight = fitsBoth || element.GetAutoHeight();
  // Automatic height wins over automatic width, unless the element sizes both.
  const bool fitsWidth = fitsBoth || (element.GetAutoWidth() && !fitsHeight);
  if (!fitsHeight && !fitsWidth) return;

  const CElement* parent = element.GetParent();
  // An element that sizes both ways wraps at its parent's width, as its own is still to be found.
  const int wrapWidth = fitsBoth && parent ? parent->GetWidth() - 2 * InsetX : element.GetWidth();
  SetUpLayout(GetTextPaint(), wrapWidth, 0);
  const int shadowRoom = element.GetShadowEnabled() ? 2 * ShadowOffset : 0;
  // With the default fields two lines take 2 * 22 + 4 = 48 pixels, and 56 with a shadow.
  const int height = static_cast<int>(layout_.GetTextHeight()) + 2 * InsetY + kAutoHeightPadding;
  const int width =
      MeasureTextWidth(layout_.GetText(), layout_.GetPaint()) + 2 * InsetX - RightInset;
  if (fitsHeight) element.SetHeight(height + shadowRoom);
  if (fitsWidth) element.SetWidth(width + shadowRoom);
}

const CTextLayout& CTextView::GetLayout() {
  // Only Draw records lines, so the text is drawn to a canvas without pixels.
  kit::Canvas nowhere(0, 0, nullptr);
  if (GetElement()) DrawText(nowhere, GetTextPaint(), 0);
  return layout_;
}

void CTextView::Paint(kit::Canvas& canvas) {
  const kit::Paint paint = GetTextPaint();
  // The layout draws nothing for an empty text, not even the caret, so that is done here.
  if (text_.empty()) {
    const kit::PointF foot(LeftIndent + InsetX, InsetY - paint.GetFontMetrics().Ascent);
    if (CaretVisible) DrawCaretAt(canvas, foot, paint);
    return;
  }

  if (GetElement()->GetShadowEnabled()) {
    const int displacement = ShadowOffset - kShadowOffsetBias;
    kit::Paint shadow = paint;
    shadow.Color = ShadowColor;
    shadow.Blur = {.Radius = displacement};
    DrawText(canvas, shadow, displacement);
  }
  DrawText(canvas, paint, 0);
}

void CTextView::DrawText(kit::Canvas& canvas, const kit::Paint& paint, int displacement) {
  const int width = GetElement()->GetWidth();
  SetUpLayout(paint, width - 2 * InsetX, GetElement()->GetHeight() - 2 * InsetY);
  if (HAlign == Alignment::Center || HAlign == Alignment::Far) AlignLines(width);

  canvas.Save();
  canvas.Translate(displacement, displacement);
  layout_.Draw(canvas);
  canvas.Restore();
}

// A single line that fits is placed in the element, whatever the insets. Any other text is aligned
// line by line inside its box.
void CTextView::AlignLines(int elementWidth) {
  const bool centered = HAlign == Alignment::Center;
  kit::Paint paint = layout_.GetPaint();
  const int textWidth = MeasureTextWidth(layout_.GetText(), paint);
  if (textWidth > 0 && textWidth <= elementWidth && text_.find(u'\n') == text_.npos) {
    // In an element 200 wide, a text of 50 starts at 75 when centred and at 150 when far.
    const int left = centered ? elementWidth / 2 - textWidth / 2 : elementWidth - textWidth;
    layout_.Box.Left = static_cast<float>(left);
    layout_.Box.Right = static_cast<float>(left + textWidth);
  } else {
    paint.Align = centered ? kit::TextAlign::Center : kit::TextAlign::Right;
    // The layout keeps its own copy of the paint, so the new alignment has to be handed over
    // again.
    layout_.SetText(text_, paint);
  }
}

}  // namespace qorv
