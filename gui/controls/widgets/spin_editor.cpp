// The spin editor's behaviour. Its popup is built in spin_editor_popup.cpp.
#include "gui/controls/widgets/spin_editor.h"

#include "gui/controls/widgets/parts.h"
#include "gui/runtime/application.h"

namespace qorv {

int CSpinEditor::StepWrapping(int value, Step step, int first, int last) {
  if (step == Step::Up) return value == last ? first : value + 1;
  return value == first || value == 0 ? last : value - 1;
}

void CSpinEditor::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  ShowText(TextView(), FormatItemValue(GetData(), GetValueKind()).value_or(u""));
  if (!isOpen_) FitToTextOrCollapse();
}

void CSpinEditor::SetState(ControlState state) {
  CTextControl::SetState(state);
  if (!AcceptsInput()) ClosePopup();
}

void CSpinEditor::UpdateVisualState() {
  const kit::Color color = Style.TextColorFor(GetVisualState());
  ChangeForeground(TextElement(), color != 0 ? color : Style.TextColor);
  if (Element().GetFillEnabled()) CControl::UpdateVisualState();
}

bool CSpinEditor::OnKey(SetupActionCode action) {
  const auto hold = KeepAlive();
  if (isOpen_) return OnPopupKey(action);
  if (action != SETUP_ACTION_ENTER) return CControl::OnKey(action);
  if (!AcceptsInput() || !std::holds_alternative<efi::Time>(GetData())) return false;
  OpenPopup();
  return true;
}

bool CSpinEditor::OnPopupKey(SetupActionCode action) {
  switch (action) {
    case SETUP_ACTION_LEFT: FocusField((currentField_ + kFieldCount - 1) % kFieldCount); break;
    case SETUP_ACTION_RIGHT: FocusField((currentField_ + 1) % kFieldCount); break;
    case SETUP_ACTION_UP: Spin(currentField_, Step::Up); break;
    case SETUP_ACTION_DOWN: Spin(currentField_, Step::Down); break;
    case SETUP_ACTION_ENTER: OnSet(); break;
    case SETUP_ACTION_ESCAPE: ClosePopup(); break;
    default:
      // These move the focus or, as hot keys, replace the page. A popup left open then would keep
      // the page's refresh waiting for good.
      if (action == SETUP_ACTION_TAB || GetKeyScanCode() != efi::ScanCode::None) ClosePopup();
      return false;
  }
  return true;
}

void CSpinEditor::OpenPopup() {
  values_ = ReadFields(*std::get_if<efi::Time>(&GetData()));
  isOpen_ = true;
  Report(CONTROL_EVENT_REFRESH, kEditorPopupOpened);

  for (size_t field = 0; field < kFieldCount; ++field) {
    ShowText(*fields_[field], FormatField(field, values_[field]));
  }
  closedHeight_ = Element().GetHeight();
  TextElement().SetVisible(false);
  popup_.SetVisible(true);
  ArrangePopup();
  SetElementHeight(Element(), popup_.GetHeight() + 2 * InsetY);
  PassOn(CHILD_SIZE_CHANGED);

  InsertFocusablesAfter(GetElement(), FieldElements());
  FocusField(0);
  PassOn(NAV_SHOW_FOCUSED);
}

void CSpinEditor::ClosePopup() {
  if (!isOpen_) return;
  const auto hold = KeepAlive();
  isOpen_ = false;
  popup_.SetVisible(false);
  TextElement().SetVisible(true);
  SetElementHeight(Element(), closedHeight_);
  PassOn(CHILD_SIZE_CHANGED);

  GetGuiApplication().SetFocus(GetElement());
  RemoveFocusables(GetElement(), FieldElements());
  Report(CONTROL_EVENT_REFRESH, kEditorPopupClosed);
}

void CSpinEditor::FocusField(size_t field) {
  currentField_ = field;
  const auto elements = FieldElements();
  for (size_t column = 0; column < kFieldCount; ++column) {
    const bool isCurrent = column == field;
    elements[column]->SetShadowEnabled(isCurrent);
    ApplyTextColor(*elements[column], isCurrent ? VisualState::Focused : VisualState::Normal);
    // The arrows show the focus too, since a style may give the text one colour for all looks.
    for (CPushButton* arrow : {buttons_[kUpButtons][column], buttons_[kDownButtons][column]}) {
      arrow->Focused = isCurrent;
      arrow->UpdateVisualState();
    }
  }
  GetGuiApplication().SetFocus(elements[field]);
}

void CSpinEditor::Spin(size_t field, Step step) {
  values_[field] = StepField(values_, field, step);
  ShowText(*fields_[field], FormatField(field, values_[field]));
}

void CSpinEditor::OnSet() {
  if (const auto* shown = std::get_if<efi::Time>(&GetData())) {
    efi::Time time = *shown;
    WriteFields(values_, time);
    CControl::SetData(time);
    Report(CONTROL_EVENT_SELECT, time);
  }
  ClosePopup();
}

void CSpinEditor::OnCancel() {
  Report(CONTROL_EVENT_SELECT);
  ClosePopup();
}

void CSpinEditor::OnPointerUpOutside(const PointerEvent& event) {
  if (event.Hit != nullptr && event.Hit != GetElement() && !IsInside(*event.Hit, Element())) {
    ClosePopup();
  }
}

}  // namespace qorv
