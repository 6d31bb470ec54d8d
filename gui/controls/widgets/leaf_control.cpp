#include "gui/controls/widgets/leaf_control.h"

#include <vector>

#include "gui/controls/widgets/parts.h"

namespace qorv {

void CLeafControl::OnPointerHover(const PointerEvent& event) {
  if (!AcceptsInput() || Hovered) return;
  CControl::OnPointerHover(event);
  UpdateVisualState();
  OnHoverChanged(event);
}

void CLeafControl::OnPointerLeave(const PointerEvent& event) {
  // A control that was grayed under the pointer must still learn that the pointer has gone.
  if (!AcceptsInput() && !Hovered) return;
  CControl::OnPointerLeave(event);
  UpdateVisualState();
  OnHoverChanged(event);
}

void CLeafControl::OnFocusIn() {
  CControl::OnFocusIn();
  UpdateVisualState();
}

void CLeafControl::OnFocusOut() {
  CControl::OnFocusOut();
  UpdateVisualState();
}

void CLeafControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  ArrangeParts();
}

void CLeafControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  ArrangeParts();
}

void CLeafControl::SetAttributes(ControlAttributeList attributes) {
  std::vector<ControlAttribute> forElement;
  for (const ControlAttribute& attribute : attributes) {
    if (!TakeAutoSize(attribute)) forElement.push_back(attribute);
  }
  CControl::SetAttributes(forElement);
  for (const ControlAttribute& attribute : attributes) TakeAttribute(attribute);
  OnAttributesTaken();
  ArrangeParts();
}

bool CLeafControl::TakeAutoSize(const ControlAttribute& attribute) {
  switch (attribute.Id) {
    case ControlAttributeId::AutoSizeWidth: fitsWidthToText_ = attribute.AsFlag(); return true;
    case ControlAttributeId::AutoSizeHeight: fitsHeightToText_ = attribute.AsFlag(); return true;
    case ControlAttributeId::AutoSize:
      fitsWidthToText_ = fitsHeightToText_ = attribute.AsFlag();
      return true;
    default: return false;
  }
}

void CLeafControl::SetState(ControlState state) {
  CControl::SetState(state);
  if (state != ControlState::Hidden) UpdateVisualState();
}

void CLeafControl::PassHoverToParent(const PointerEvent& event) {
  CElement* parent = Element().GetParent();
  if (parent == nullptr) return;
  if (Hovered) {
    parent->OnPointerHover(event);
  } else {
    parent->OnPointerLeave(event);
  }
}

bool CLeafControl::ActivateOnEnter(SetupActionCode action) {
  if (action != SETUP_ACTION_ENTER) return CControl::OnKey(action);
  if (AcceptsInput()) Activate();
  return true;
}

void CLeafControl::ReportIfClickable(ControlEventCode code, const ControlEventValue& value) {
  if (IsClickable()) Report(code, value);
}

void CLeafControl::ApplyFont(CTextView& view) const {
  if (Style.FontGuid) view.FontGuid = Style.FontGuid;
  if (Style.FontSize != 0) view.TextSize = Style.FontSize;
  view.GetElement()->MarkLayoutDirty();
}

void CLeafControl::ApplyTextColor(CElement& text, VisualState state) const {
  ChangeForeground(text, Style.TextColorFor(state));
}

void CLeafControl::ApplyBackground(VisualState state) {
  const kit::Color color = Style.BackgroundColorFor(state);
  if (color != 0 || state == VisualState::Normal) ReplaceBackground(Element(), color);
}

void CLeafControl::SetPanelColors(kit::Color border, kit::Color fill) {
  if (border == BorderColor && fill == FillColor) return;
  BorderColor = border;
  FillColor = fill;
  Element().MarkLayoutDirty();
}

}  // namespace qorv
