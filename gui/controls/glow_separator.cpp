/*
 * Draws a thin horizontal bar in a control by keeping a child element, which paints itself in its
 * foreground colour, fitted to the control's inner element.
 */
#include "gui/controls/glow_separator.h"

namespace qorv {
namespace {

constexpr int kGlowHeight = 2;

}  // namespace

CGlowEffect::CGlowEffect(CElement& parent) : CWidget(parent) { GetElement()->SetHasContent(true); }

void CGlowEffect::Paint(kit::Canvas& canvas) {
  const CElement& element = *GetElement();
  canvas.DrawRect({0, 0, element.GetWidth(), element.GetHeight()},
                  {.Color = element.GetForegroundColor()});
}

CGlowSeparator::CGlowSeparator(CElement& parent)
    : CControl(parent), glow_(*CreateWidget<CGlowEffect>(InnerElement()).GetElement()) {}

void CGlowSeparator::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  // The base has to take the attributes first, since Style is read here. White appears only when
  // the text colour is 0.
  glow_.SetForegroundColor(Style.TextColor != 0 ? Style.TextColor : kit::kWhite);
}

void CGlowSeparator::OnWidthChanged() {
  CControl::OnWidthChanged();
  glow_.SetWidth(InnerElement().GetWidth());
}

void CGlowSeparator::OnHeightChanged() {
  CControl::OnHeightChanged();
  glow_.SetHeight(kGlowHeight);
  // An inner height of 40 puts the two-pixel bar on rows 20 and 21.
  glow_.SetY(InnerElement().GetHeight() / 2);
}

}  // namespace qorv
