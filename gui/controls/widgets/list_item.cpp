#include "gui/controls/widgets/list_item.h"

#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr int kTextMargin = 10;
// What a list's scroll bar takes at the right edge of the rows.
constexpr int kScrollBarRoom = 13;
// Half of what a row is higher than its lines.
constexpr int kTextTop = 2;

}  // namespace

CListItem::CListItem(CElement& parent, int width) : CTextLabel(parent) {
  // Lines are broken between words, so that they end within the text box. The indent moves the
  // box, and the inset keeps it a margin away from a list's scroll bar.
  TextView().WordWrap = true;
  TextView().LeftIndent = ScaleX(kTextMargin);
  TextView().RightInset = ScaleX(kTextMargin + kScrollBarRoom + kTextMargin);
  TextView().InsetY = kTextTop;
  TextView().VAlign = Alignment::Near;
  TextElement().SetForegroundColor(kit::kWhite);
  SetFitsHeightToText(true);
  Element().SetWidth(width);
  Element().SetFocusable(true);
}

void CListItem::SetCallback(Ref<IControlCallback> callback, uint32_t value) {
  callback_ = std::move(callback);
  callbackValue_ = value;
}

void CListItem::ShowAsCursor(bool isCursor) {
  if (std::exchange(Focused, isCursor) != isCursor) UpdateVisualState();
}

void CListItem::Activate() {
  if (const Ref<IControlCallback> callback = callback_) callback->Invoke(callbackValue_);
}

bool CActionListItem::OnKey(SetupActionCode action) {
  return action != SETUP_ACTION_TAB && ActivateOnEnter(action);
}

}  // namespace qorv
