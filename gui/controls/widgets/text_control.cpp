#include "gui/controls/widgets/text_control.h"

#include <algorithm>

#include "gui/controls/widgets/parts.h"

namespace qorv {

CTextControl::CTextControl(CElement& parent)
    : CLeafControl(parent), view_(AddTextView(InnerElement(), kDefaultTextSize, Style.TextColor)) {}

void CTextControl::TakeAttribute(const ControlAttribute& attribute) {
  switch (attribute.Id) {
    case ControlAttributeId::TextAlignPrimary: view_.VAlign = attribute.AsEnum<Alignment>(); break;
    case ControlAttributeId::TextX: TextElement().SetX(attribute.AsInt()); break;
    case ControlAttributeId::TextRightInset: view_.RightInset = attribute.AsInt(); break;
    default: break;
  }
}

void CTextControl::OnAttributesTaken() {
  ApplyFont(view_);
  ApplyTextColor(TextElement(), VisualState::Normal);
}

void CTextControl::ArrangeParts() {
  SetElementSize(TextElement(), InnerElement().GetWidth() - TextElement().GetX(),
                 InnerElement().GetHeight());
}

void CTextControl::FitToText(int minHeight) {
  if (FitsWidthToText()) {
    SetElementWidth(Element(), TextElement().GetX() + TextWidthOf(view_) + 2 * InsetX);
  }
  if (FitsHeightToText()) {
    SetElementHeight(Element(), std::max(WrappedHeightOf(view_) + 2 * InsetY, minHeight));
  }
}

void CTextControl::FitToTextOrCollapse(int minHeight) {
  if (!view_.GetText().empty()) return FitToText(minHeight);
  if (FitsWidthToText()) SetElementWidth(Element(), 0);
  if (FitsHeightToText()) SetElementHeight(Element(), 0);
}

}  // namespace qorv
