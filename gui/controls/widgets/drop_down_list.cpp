/*
 * Shows the chosen option with an arrow button and opens a list box with the options. The list
 * gets the same value, kind and data as the control, so both work on one selection. Clicks, the
 * button and keys lead to Open and Close, and an event from the list closes it before a selection
 * is passed on as the control's own. isOpen_ guards both ways, and gPageTransitionIdle is set to
 * false on opening and back to true on closing, so a new way to close the list must go through
 * Close.
 */
#include "gui/controls/widgets/drop_down_list.h"

#include <algorithm>

#include "generated/image_ids.h"
#include "gui/controls/containers/page_container.h"
#include "gui/controls/widgets/item_text_markup.h"
#include "gui/controls/widgets/parts.h"
#include "gui/runtime/application.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr int kListGap = 2;
constexpr int kDefaultButtonSize = 20;

void GiveDefaultArrows(CPushButton& button) {
  // In the order of VisualState.
  constexpr ImageId kArrows[] = {ImageId::DropDownArrow, ImageId::DropDownArrowHot,
                                 ImageId::DropDownArrowGrayed, ImageId::DropDownArrowHot};
  for (size_t state = 0; state < std::size(kArrows); ++state) {
    button.Style.ImageSlot[state].Index = kArrows[state];
  }
  SetElementSize(*button.GetElement(), ScaleY(kDefaultButtonSize), ScaleY(kDefaultButtonSize));
}

}  // namespace

CDropDownList::CDropDownList(CElement& parent)
    : CTextControl(parent),
      button_(CreateWidget<CPushButton>(InnerElement())),
      list_(CreateWidget<CListBox>(Element())) {
  TextView().MultiLine = false;
  TextView().WordWrap = false;
  BorderColor = kit::kWhite;
  Element().SetFillEnabled(true);
  Element().SetBorderEnabled(true);
  Element().SetShadowEnabled(true);

  GiveDefaultArrows(button_);
  // If the button took the focus, the drop-down would lose it and OnFocusOut() would close the
  // list.
  button_.SetFocusable(false);
  button_.SetCallback(MakeControlCallback(*this, [this](uint32_t) { OnButtonEvent(); }));

  list_.SetEventHandler([self = WeakRef<CDropDownList>(this)](GuiItemRecord*, ControlEventCode code,
                                                              const ControlEventValue& value) {
    // An event that comes after the drop-down or its element has gone is dropped.
    if (self && self->GetElement() != nullptr) self->OnListEvent(code, value);
    return false;
  });
  // Hides the list directly, since Close() does nothing while isOpen_ is false.
  ShowList(false);
}

CDropDownList::~CDropDownList() {
  // Destroyed while open, the control gets no Close() to set the flag back.
  if (isOpen_) gPageTransitionIdle = true;
}

void CDropDownList::TakeAttribute(const ControlAttribute& attribute) {
  using Id = ControlAttributeId;
  switch (attribute.Id) {
    case Id::ImageFile:
    case Id::ImageFileFocused:
    case Id::ImageFileHover: button_.Style.Take(attribute, *button_.GetElement()); break;
    case Id::DropButtonWidth: SetElementWidth(*button_.GetElement(), attribute.AsInt()); break;
    case Id::DropButtonHeight: SetElementHeight(*button_.GetElement(), attribute.AsInt()); break;
    case Id::OpenUpwardCheck: openUpwardCheck_ = attribute.AsFlag(); break;
    case Id::BorderColorFocused: list_.BorderColor = attribute.AsColor(); break;
    default: CTextControl::TakeAttribute(attribute); list_.TakeRowAttribute(attribute);
  }
}

void CDropDownList::OnAttributesTaken() {
  CTextControl::OnAttributesTaken();
  ChangeBackground(TextElement(), Style.BackgroundColor);
  list_.CornerRadius = CornerRadius;
  if (kit::AlphaOf(list_.Style.BackgroundColor) == kit::kOpaque) {
    list_.FillColor = list_.Style.BackgroundColor;
  }
}

void CDropDownList::ArrangeParts() {
  const CElement& inner = InnerElement();
  CElement& button = *button_.GetElement();
  // With a ShadowSize of 4 and an InsetX of 2, the button ends 3 before the inner edge; an inset
  // of 5 or more leaves no frame.
  const int frame = std::max(ShadowSize + 1 - InsetX, 0);
  MoveTo(button, {inner.GetWidth() - frame - button.GetWidth(),
                  (inner.GetHeight() - button.GetHeight()) / 2});
  // Needs the button's new place, since the text ends where the button begins.
  SetElementSize(TextElement(), button.GetX() - TextElement().GetX(), inner.GetHeight());
  SetElementWidth(*list_.GetElement(), Element().GetWidth());
  ShowTextCutToFit(TextView(), captionText_);
}

void CDropDownList::SetValueKind(ValueKind kind) {
  CControl::SetValueKind(kind);
  list_.SetValueKind(kind);
}

void CDropDownList::SetValue(ControlValue value) {
  // The list comes first, as the move below leaves nothing to rely on in `value`.
  list_.SetValue(value);
  CControl::SetValue(std::move(value));
}

void CDropDownList::SetData(ControlData data) {
  list_.SetData(data);
  CControl::SetData(std::move(data));

  const auto* options = std::get_if<OptionList>(&GetValue());
  const auto* number = std::get_if<uint64_t>(&GetData());
  const bool isOneOf = GetValueKind() == ValueKind::OneOf;
  // Only a OneOf value picks an option by number; the other kinds show the first one.
  const size_t index = number != nullptr && isOneOf ? static_cast<uint16_t>(*number) : 0;
  // With no options or a number past the last, the old caption stays.
  if (options == nullptr || index >= options->Texts.size()) return;

  const auto markup = isOneOf ? FindItemTextMarkup(*options) : std::nullopt;
  const bool displayOnly = markup && markup->DisplayOnly;
  SetMarkedColor(displayOnly ? std::optional(markup->Color) : std::nullopt);
  captionText_ = displayOnly ? markup->Text : options->Texts[index];
  ShowTextCutToFit(TextView(), captionText_);
}

void CDropDownList::SetMarkedColor(std::optional<kit::Color> color) {
  if (color == markedColor_) return;
  markedColor_ = color;
  Element().SetShadowEnabled(!color);
  Element().SetBorderEnabled(!color);
  Element().MarkLayoutDirty();
  // The same state is set again, because the button's visibility depends on markedColor_ too.
  SetState(GetState());
}

void CDropDownList::SetState(ControlState state) {
  CTextControl::SetState(state);
  button_.SetState(markedColor_ ? ControlState::Hidden : state);
  if (!AcceptsInput()) Close();
}

// A look without a text colour of its own gives way to the next plainer one.
VisualState CDropDownList::GetLook() const {
  if (GetState() == ControlState::Grayed && Style.TextColorGrayed != 0) return VisualState::Grayed;
  if (Hovered && Style.TextColorHover != 0) {
    return Focused ? VisualState::HoveredFocused : VisualState::Hovered;
  }
  // Hovered and focused without a hover colour gives Focused or, failing that colour too, Normal.
  return Focused && Style.TextColorFocused != 0 ? VisualState::Focused : VisualState::Normal;
}

void CDropDownList::UpdateVisualState() {
  const VisualState look = GetLook();
  kit::Color text = Style.TextColorFor(look);
  // GetLook() gives HoveredFocused only where the hover colour is set, so there is one to fall
  // back on.
  if (look == VisualState::HoveredFocused && text == 0) text = Style.TextColorHover;
  ChangeForeground(TextElement(), look == VisualState::Grayed ? text : markedColor_.value_or(text));

  const kit::Color border = Style.BorderColorFor(look);
  const kit::Color fill = Style.FillColorFor(look);
  SetPanelColors(border != 0 ? border : BorderColor, fill != 0 ? fill : FillColor);
}

void CDropDownList::ShowList(bool shown) {
  CElement& list = *list_.GetElement();
  list.SetVisible(shown);
  list.SetFocusable(shown);
  list.SetPointerOpaque(shown);
}

const CElement* CDropDownList::EnclosingPage() const {
  const CElement* row = Element().FindOwnedAncestor();
  const CElement* page = row != nullptr ? row->FindOwnedAncestor() : nullptr;
  return page != nullptr ? page : GetDesktop().GetContentElement();
}

// Below the control or, where the enclosing page would cut the list off, above it.
int CDropDownList::ListY() const {
  const int below = Element().GetHeight() + ScaleY(kListGap);
  if (!openUpwardCheck_) return below;

  const CElement* page = EnclosingPage();
  const int height = list_.GetElement()->GetHeight();
  const int top = Element().GetAbsY();
  // With a control 20 high at 150, a list of 100, a page from 0 to 200 and a gap of 2, 150 + 22 +
  // 100 = 272 does not fit, so the list goes to -102. With the control at 60 and the page ending
  // at 150, it goes to -60, the page's top.
  if (page == nullptr || top + below + height <= AbsEndAlong(*page, Axis::Vertical)) return below;
  // With too little room on either side, covering the control beats losing rows.
  return std::max(-height - ScaleY(kListGap), page->GetAbsY() - top);
}

void CDropDownList::Open() {
  if (isOpen_) return;
  isOpen_ = true;
  gPageTransitionIdle = false;
  // Rows whose options wrap can make the list taller than the page, which would cut it off.
  if (const CElement* page = EnclosingPage(); page != nullptr && openUpwardCheck_) {
    // Comes before ListY(), which counts with the list's height.
    list_.LimitHeight(page->GetHeight());
  }
  MoveTo(*list_.GetElement(), {0, ListY()});
  ShowList(true);
  list_.ShowSelectedRow();

  // The list is drawn with its drop-down, which must therefore come after all that it covers.
  if (CElement* row = Element().FindOwnedAncestor(); row != nullptr && ControlOf(*row) != nullptr)
    row->BringToFront();
  Element().BringToFront();
}

void CDropDownList::Close() {
  if (!isOpen_) return;
  isOpen_ = false;
  gPageTransitionIdle = true;
  ShowList(false);
  list_.ShowSelectedRow();  // Where + and - step from.

  CElement* parent = Element().GetParent();
  if (parent != nullptr && parent->GetLayoutManager() != nullptr) {
    // Open() brought the control to the front; this asks for the layout's own order again.
    parent->GetLayoutManager()->ApplyOrder(*parent);
  }
  PassOn(CHILD_SIZE_CHANGED);
  PassOn(CHILD_LAYOUT_CHANGED);
}

void CDropDownList::Toggle() {
  if (isOpen_) {
    Close();
  } else {
    Open();
  }
}

void CDropDownList::OnClick(const PointerEvent&) {
  if (AcceptsInput()) Toggle();
}

void CDropDownList::OnButtonEvent() {
  // Without the focus, the control would get no OnFocusOut() to close the list by.
  if (!Focused) GetGuiApplication().SetFocus(GetElement());
  Toggle();
}

void CDropDownList::OnListEvent(ControlEventCode code, const ControlEventValue& value) {
  // Report() may run code that lets go of this control, so it is held until the end.
  const auto hold = KeepAlive();
  Close();
  if (code == CONTROL_EVENT_SELECT) Report(code, value);
}

bool CDropDownList::OnKey(SetupActionCode action) {
  if (isOpen_) {
    if (action != SETUP_ACTION_LEFT && action != SETUP_ACTION_RIGHT) return list_.OnKey(action);
    // Left and right close the list without choosing.
    Close();
    return true;
  }
  if (!AcceptsInput()) return CControl::OnKey(action);
  switch (action) {
    case SETUP_ACTION_ENTER: Open(); return true;
    // The list steps while it stays closed, and an event it reports comes back through
    // OnListEvent(), where Close() then has nothing to do.
    case SETUP_ACTION_PLUS:
    case SETUP_ACTION_MINUS: return list_.OnKey(action);
    default: return CControl::OnKey(action);
  }
}

void CDropDownList::OnFocusOut() {
  CTextControl::OnFocusOut();
  Close();
}

void CDropDownList::OnPointerUpOutside(const PointerEvent& event) {
  // The list is a child of the control, so a release on it counts as inside; a release with no hit
  // leaves the list open.
  if (event.Hit != nullptr && !IsInside(*event.Hit, Element())) Close();
}

}  // namespace qorv
