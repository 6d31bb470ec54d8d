/*
 * The desktop's one pointer label serves as the tooltip, so a new text replaces the old one.
 * ShowTooltip sets style and text first, because the position depends on the size that results,
 * and makes the label visible last.
 */
#include "setupapp/model/tooltip.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "gui/runtime/application.h"
#include "gui/runtime/desktop.h"
#include "setupapp/theme/theme.h"

namespace qorv {
namespace {

constexpr int kDropBelowPointer = 32;
constexpr int kScreenMargin = 10;
constexpr int kTextPadding = 6;

void Dress(CLabel& label) {
  CTextView& view = label.GetTextView();
  view.TextSize = ScaleY(theme::kCaptionSize);
  view.InsetX = ScaleY(kTextPadding);
  view.MultiLine = false;
  view.GetElement()->SetAutoSize(true);
  view.GetElement()->SetForegroundColor(theme::kText);
  label.GetElement()->SetBackgroundColor(theme::kLine);
}

}  // namespace

void ShowTooltip(StringId text) {
  CLabel& label = *GetDesktop().GetPointerLabel();
  Dress(label);
  CElement& box = *label.GetElement();
  box.SetWidth(GetDesktop().GetWidth());  // The text is measured as if it wrapped at this width.
  label.SetText(SetupText(text));

  const kit::Point pointer = GetGuiApplication().GetPointerPosition();
  // Keeps the box on the display: at a desktop width of 1920, a box 300 wide starts at 1610 at the
  // most.
  box.SetX(std::min(pointer.X, GetDesktop().GetWidth() - box.GetWidth() - kScreenMargin));
  box.SetY(std::min(pointer.Y + kDropBelowPointer, GetDesktop().GetHeight() - box.GetHeight()));
  box.SetVisible(true);
}

void HideTooltip() {
  CElement& box = *GetDesktop().GetPointerLabel()->GetElement();
  // Leaves a label that is already hidden untouched.
  if (box.GetVisible()) box.SetVisible(false);
}

}  // namespace qorv
