#include "gui/controls/widgets/text_label.h"

#include "gui/controls/widgets/parts.h"

namespace qorv {

void CTextLabel::OnClick(const PointerEvent&) {
  if (AcceptsInput()) Report(CONTROL_EVENT_LABEL_CLICK);
}

void CTextLabel::TakeAttribute(const ControlAttribute& attribute) {
  switch (attribute.Id) {
    case ControlAttributeId::TextAlignSecondary:
      TextView().HAlign = attribute.AsEnum<Alignment>();
      break;
    case ControlAttributeId::LabelMinHeight: labelMinHeight_ = attribute.AsInt(); break;
    default: CTextControl::TakeAttribute(attribute);
  }
}

void CTextLabel::OnAttributesTaken() {
  CTextControl::OnAttributesTaken();
  ChangeBackground(TextElement(), Style.BackgroundColor);
}

void CTextLabel::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  if (const auto text = FormatItemValue(GetData(), GetValueKind())) ShowText(TextView(), *text);
  FitToTextOrCollapse(labelMinHeight_);
}

void CTextLabel::UpdateVisualState() {
  ApplyTextColor(TextElement(), GetVisualState());
  ApplyBackground(GetVisualState());
}

}  // namespace qorv
