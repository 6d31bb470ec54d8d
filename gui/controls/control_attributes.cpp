// The attributes that every control understands.
#include "gui/controls/control.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

void TakeLayoutParameter(LayoutParameters& layout, const ControlAttribute& attribute) {
  switch (attribute.Id) {
    case Id::Orientation: layout.Orientation = attribute.AsEnum<ListOrientation>(); break;
    case Id::ExtraCrossSize: layout.ExtraCrossSize = attribute.AsInt(); break;
    case Id::MarginX: layout.MarginX = attribute.AsInt(); break;
    case Id::MarginY: layout.MarginY = attribute.AsInt(); break;
    case Id::SpacingX: layout.SpacingX = attribute.AsInt(); break;
    case Id::SpacingY: layout.SpacingY = attribute.AsInt(); break;
    case Id::ListStartOffset: layout.ListStartOffset = attribute.AsInt(); break;
    case Id::ListGap: layout.ListGap = attribute.AsInt(); break;
    default: break;
  }
}

}  // namespace

void CControl::SetAttributes(ControlAttributeList attributes) {
  Style.FontGuid.reset();
  Style.ImageFile = {};
  for (const ControlAttribute& attribute : attributes) {
    Style.Take(attribute, *GetElement());
    TakeLayoutParameter(LayoutParam, attribute);
    ApplyToElement(attribute);
  }
}

void CControl::ApplyToElement(const ControlAttribute& attribute) {
  CElement& element = *GetElement();
  switch (attribute.Id) {
    case Id::X: element.SetX(attribute.AsInt()); break;
    case Id::Y: element.SetY(attribute.AsInt()); break;
    case Id::Width: element.SetWidth(attribute.AsInt()); break;
    case Id::Height: element.SetHeight(attribute.AsInt()); break;
    case Id::InsetX: SetInset(Axis::Horizontal, attribute.AsInt()); break;
    case Id::InsetY: SetInset(Axis::Vertical, attribute.AsInt()); break;
    case Id::AutoSizeHeight: element.SetAutoHeight(attribute.AsFlag()); break;
    case Id::AutoSizeWidth: element.SetAutoWidth(attribute.AsFlag()); break;
    case Id::AutoSize: element.SetAutoSize(attribute.AsFlag()); break;
    case Id::TextColor: element.SetForegroundColor(attribute.AsColor()); break;
    case Id::BackgroundColor: element.SetBackgroundColor(attribute.AsColor()); break;
    case Id::Alpha: element.SetAlpha(static_cast<uint8_t>(attribute.AsInt())); break;
    case Id::DrawFill: element.SetFillEnabled(attribute.AsFlag()); break;
    case Id::DrawBorder: element.SetBorderEnabled(attribute.AsFlag()); break;
    case Id::DrawShadow: element.SetShadowEnabled(attribute.AsFlag()); break;
    case Id::CornerRadius: CornerRadius = attribute.AsInt(); break;
    case Id::Focusable: element.SetFocusable(attribute.AsFlag()); break;
    case Id::SelectionRoot: element.SetTracksSelection(attribute.AsFlag()); break;
    case Id::KeyToFocusNeighbour: element.SetForwardKeysToNext(attribute.AsFlag()); break;
    default: break;
  }
}

// The size may have come earlier in the list, so the content is sized again.
void CControl::SetInset(Axis axis, int inset) {
  CElement& element = *GetElement();
  MoveAlong(InnerElement(), axis, inset);
  if (axis == Axis::Horizontal) {
    InsetX = inset;
    element.SetMarginX(inset);
    InnerElement().SetMarginX(inset);
    if (element.GetWidth() > 0) OnWidthChanged();
  } else {
    InsetY = inset;
    element.SetMarginY(inset);
    InnerElement().SetMarginY(inset);
    if (element.GetHeight() > 0) OnHeightChanged();
  }
}

}  // namespace qorv
