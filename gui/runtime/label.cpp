#include "gui/runtime/label.h"

#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr int kPadding = 3;
constexpr int kTextSize = 12;
constexpr int kInitialTextWidth = 300;
constexpr int kInitialSize = 100;

}  // namespace

CLabel::CLabel(CElement& parent)
    : CWidget(parent), textView_(CreateWidget<CTextView>(*GetElement())) {
  CElement& box = *GetElement();
  box.SetAutoHeight(true);

  textView_.TextSize = ScaleY(kTextSize);
  CElement& text = *textView_.GetElement();
  text.SetForegroundColor(kit::kBlack);
  text.SetAutoHeight(true);
  text.SetX(kPadding);
  text.SetY(kPadding);
  text.SetWidth(kInitialTextWidth);

  box.SetWidth(kInitialSize);
  box.SetHeight(kInitialSize);
  box.SetBackgroundColor(kit::kWhite);
  box.SetVisible(false);
}

void CLabel::SetText(std::u16string_view text) {
  textView_.SetText(text);
  CElement& view = *textView_.GetElement();
  GetElement()->SetWidth(view.GetWidth() + 2 * kPadding);
  GetElement()->SetHeight(view.GetHeight() + 2 * kPadding);
  view.MarkLayoutDirty();
}

void CLabel::OnXChanged() { textView_.GetElement()->SetX(kPadding); }

void CLabel::OnYChanged() { textView_.GetElement()->SetY(kPadding); }

void CLabel::OnWidthChanged() {
  textView_.GetElement()->SetWidth(GetElement()->GetWidth() - 2 * kPadding);
}

}  // namespace qorv
