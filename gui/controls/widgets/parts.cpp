#include "gui/controls/widgets/parts.h"

#include <algorithm>
#include <vector>

#include "gui/kit/utf16.h"
#include "gui/runtime/scale.h"
#include "gui/runtime/text_measure.h"

namespace qorv {
namespace {

// What a text view keeps free around its lines.
constexpr int kTextPadding = 4;

}  // namespace

int HeightOfLines(const CTextView& view, int lines) {
  const float line =
      static_cast<float>(view.TextSize) * view.LineSpacingScale + view.LineSpacingExtra;
  return static_cast<int>(line * static_cast<float>(lines)) + kTextPadding;
}

CTextView& AddTextView(CElement& parent, int textSize, kit::Color color) {
  auto& view = CreateWidget<CTextView>(parent);
  view.TextSize = ScaleY(textSize);
  view.GetElement()->SetForegroundColor(color);
  return view;
}

CTextView& AddOneLineTextView(CElement& parent, int textSize, kit::Color color) {
  CTextView& view = AddTextView(parent, textSize, color);
  view.MultiLine = false;
  view.WordWrap = false;
  return view;
}

void ShowText(CTextView& view, std::u16string_view text) {
  if (view.GetText() != text) view.SetText(text);
}

void ShowTextCutToFit(CTextView& view, std::u16string_view text) {
  constexpr std::u16string_view kCut = u"...";
  const kit::Paint paint = view.GetTextPaint();
  const int room = view.GetElement()->GetWidth() - view.LeftIndent - view.RightInset;
  if (room <= 0 || MeasureTextWidth(text, paint) <= room) return ShowText(view, text);
  // The text is cut between characters, never inside a surrogate pair.
  std::vector<size_t> ends;
  for (std::u16string_view rest = text; !rest.empty(); ends.push_back(text.size() - rest.size())) {
    kit::TakeCodePoint(rest);
  }
  std::u16string shown(kCut);
  for (auto end = ends.rbegin() + 1; end < ends.rend(); ++end) {
    std::u16string_view head = text.substr(0, *end);
    while (!head.empty() && head.back() == u' ') head.remove_suffix(1);
    shown.assign(head).append(kCut);
    if (MeasureTextWidth(shown, paint) <= room) break;
  }
  ShowText(view, shown);
}

int TextWidthOf(CTextView& view) {
  return MeasureTextWidth(view.GetLayout().GetText(), view.GetTextPaint());
}

int LineHeightOf(const CTextView& view) { return HeightOfLines(view, 1); }

int WrappedHeightOf(CTextView& view) {
  return HeightOfLines(view, view.MultiLine ? std::max(view.GetLayout().CountLines(), 1) : 1);
}

void SetElementSize(CElement& element, int width, int height) {
  SetElementWidth(element, width);
  SetElementHeight(element, height);
}

void SetElementWidth(CElement& element, int width) {
  ResizeAlong(element, Axis::Horizontal, std::max(width, 0));
}

void SetElementHeight(CElement& element, int height) {
  ResizeAlong(element, Axis::Vertical, std::max(height, 0));
}

void MatchSize(CElement& element, const CElement& model) {
  SetElementSize(element, model.GetWidth(), model.GetHeight());
}

void ChangeForeground(CElement& element, kit::Color color) {
  if (color != 0 && color != element.GetForegroundColor()) element.SetForegroundColor(color);
}

void ChangeBackground(CElement& element, kit::Color color) {
  if (color != 0) ReplaceBackground(element, color);
}

void ReplaceBackground(CElement& element, kit::Color color) {
  if (color != element.GetBackgroundColor()) element.SetBackgroundColor(color);
}

void HideImage(CElement& element) {
  if (element.GetShowImage()) element.SetShowImage(false);
}

}  // namespace qorv
