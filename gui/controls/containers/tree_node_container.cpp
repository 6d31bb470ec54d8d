/*
 * Builds a tree node as a label and child nodes in one body, with the header's highlight and icons
 * painted rather than made of elements. Clicks, keys and commands meet in SetExpanded, which shows
 * or hides the body's children, and in FireSelect, which reports the selection. Handlers that
 * change what Paint reads, such as the expanded, hovered or focused state, then mark the layout
 * dirty. Paging depends on the focus handler, which scrolls the header into view.
 */
#include "gui/controls/containers/tree_node_container.h"

#include "gui/controls/containers/vertical_list_container.h"
#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr int kDesignHeaderHeight = 23;
constexpr int kDefaultTextSize = 20;
constexpr kit::Color kFocusedRow = 0x55FFFFFF;
constexpr kit::Color kHoveredRow = 0x33FFFFFF;

// From the right end of the row: the action icon, where a click counts, and where the icon lights.
constexpr int kActionIconMargin = 5;
constexpr int kActionClickWidth = 23;
constexpr int kActionZoneReach = 15;
constexpr int kActionZoneTop = 7;
constexpr int kActionZoneBottom = 21;

// The three settings change together, so that a hidden element neither takes room in the layout
// nor stays opaque to the pointer.
void SetShown(CElement& element, bool shown) {
  element.SetPointerOpaque(shown);
  element.SetExcludeFromLayout(!shown);
  element.SetVisible(shown);
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CElement& parent)
    : CContainer(parent),
      body_(InnerElement().CreateChild()),
      label_(CreateWidget<CTextView>(body_)),
      layout_(MakeRef<CTreeLayout>()) {
  SetClassInfo(kClassInfo);
  label_.TextSize = ScaleY(kDefaultTextSize);
  label_.VAlign = Alignment::Center;
  label_.MultiLine = label_.WordWrap = false;
  CElement& text = *label_.GetElement();
  text.SetForegroundColor(kit::kWhite);
  text.SetAutoWidth(true);
  text.SetHeight(HeaderHeight());
  body_.SetLayoutManager(layout_);
}

// It grows with the text that it holds.
int CTreeNodeContainer::HeaderHeight() { return ScaleY(kDesignHeaderHeight); }

void CTreeNodeContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) TakeAttribute(attribute);
  // A font or size that the style leaves unset keeps the label's present one, at first the default
  // size from the constructor.
  if (Style.FontGuid) label_.FontGuid = Style.FontGuid;
  if (Style.FontSize != 0) label_.TextSize = Style.FontSize;
  label_.GetElement()->MarkLayoutDirty();
  ApplySpacing(*layout_);
  // The spacing is set before this because the layout arranges the body by it.
  layout_->DoLayout(body_);
  FollowHeightOf(body_);
}

void CTreeNodeContainer::TakeAttribute(const ControlAttribute& attribute) {
  using enum ControlAttributeId;
  switch (attribute.Id) {
    case TextAlignPrimary: label_.HAlign = attribute.AsEnum<Alignment>(); break;
    case TextAlignSecondary: label_.VAlign = attribute.AsEnum<Alignment>(); break;
    case AutoSize: label_.GetElement()->SetAutoSize(attribute.AsFlag()); break;
    case TextX: label_.GetElement()->SetX(attribute.AsInt()); break;
    case Expandable: expandable_ = attribute.AsFlag(); break;
    case ExpandedIcon: expandedIcon_ = attribute.AsImage(); break;
    case CollapsedIcon: collapsedIcon_ = attribute.AsImage(); break;
    case NodeActionIcon: actionIcon_ = attribute.AsImage(); break;
    case NodeActionIconHot: actionIconHot_ = attribute.AsImage(); break;
    // The base class has already been given the whole list, so other attributes need nothing here.
    default: break;
  }
}

void CTreeNodeContainer::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  // A value that cannot be formatted leaves the label's text as it was.
  if (const auto text = FormatItemValue(GetData(), GetValueKind())) label_.SetText(*text);
}

void CTreeNodeContainer::SetState(ControlState state) {
  CControl::SetState(state);
  SetShown(*GetElement(), AcceptsInput() && !FindEnclosing<CTreeNodeContainer>(*GetElement()));
  expanded_ = false;
  GetElement()->MarkLayoutDirty();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  for (CElement& child : body_.Children()) {
    const auto* node = OwnerAs<CTreeNodeContainer>(child);
    // The label belongs to the header and stays visible, and a child node that takes no input is
    // not brought up by expanding. Other children follow the flag. A child node's own expanded_ is
    // not touched, so its subtree comes back as it was left.
    if (&child == label_.GetElement() || (node && !node->AcceptsInput())) continue;
    SetShown(child, expanded);
  }
  expanded_ = expanded;
  GetElement()->MarkLayoutDirty();
}

// Every node of the tree gets the command; the first one also brings the list back to its top.
void CTreeNodeContainer::SetExpandedWithAll(bool expanded) {
  const auto* list = FindEnclosing<CVerticalListContainer>(*GetElement());
  // Outside a vertical list, the commands to expand or collapse all have no effect.
  if (!list) return;
  const CElement* first = list->Content().GetFirstChild();
  while (first && !first->GetVisible()) first = first->GetNextSibling();
  if (first == GetElement()) VisitWithoutFocus(*GetElement());
  SetExpanded(expanded);
}

void CTreeNodeContainer::OnWidthChanged() {
  const CElement* parent = GetElement()->GetParent();
  if (!parent) return;
  // Each level loses one more indent: in a parent 400 wide, this body gets 400 less one indent,
  // and a node nested in the body gets 400 less two.
  const int width = parent->GetWidth() - CTreeLayout::kIndent;
  ResizeAlong(InnerElement(), Axis::Horizontal, width);
  ResizeAlong(body_, Axis::Horizontal, width);
}

void CTreeNodeContainer::OnHeightChanged() { FitHeight(body_, layout_->ContentHeight()); }

void CTreeNodeContainer::Paint(kit::Canvas& canvas) {
  CPanelWidget::Paint(canvas);
  if (Focused || Hovered) {
    // Focus wins over hover when both apply, and a style colour of 0 selects the standard one. The
    // rectangle covers the header only, not the child nodes.
    const kit::Color own = Focused ? Style.BackgroundColorFocused : Style.BackgroundColorHover;
    const kit::Color standard = Focused ? kFocusedRow : kHoveredRow;
    canvas.DrawRect({0, 0, InnerElement().GetWidth(), HeaderHeight()},
                    {.Color = own != 0 ? own : standard});
  }
  // The action icon shows only under the pointer, and only if both of its images are set.
  if (Hovered && actionIcon_ != ImageId{} && actionIconHot_ != ImageId{}) {
    DrawIcon(canvas, onActionZone_ ? actionIconHot_ : actionIcon_, Alignment::Far);
  }
  if (expandable_) DrawIcon(canvas, expanded_ ? expandedIcon_ : collapsedIcon_, Alignment::Near);
}

void CTreeNodeContainer::DrawIcon(kit::Canvas& canvas, ImageId image, Alignment side) const {
  const kit::Bitmap* icon = IndexedImage{Style.SlotFor(VisualState::Normal).Set, image}.Load();
  if (!icon) return;
  // In a row 300 wide, an icon 16 wide on the far side starts at 300 - 5 - 16 = 279. In a header
  // 23 high, an icon 16 high starts at 11 - 8 = 3.
  const int x =
      side == Alignment::Near ? 0 : InnerElement().GetWidth() - kActionIconMargin - icon->Width();
  canvas.DrawBitmap(*icon, {x, HeaderHeight() / 2 - icon->Height() / 2});
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  const int fromRight = InnerElement().GetWidth() - event.X;
  if (event.X <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (fromRight >= 0 && fromRight < kActionClickWidth && event.Y > 0 &&
             event.Y <= HeaderHeight()) {
    FireSelect();
  }
}

void CTreeNodeContainer::FireSelect() {
  if (IsClickable()) Report(CONTROL_EVENT_SELECT, uint64_t{0});
}

void CTreeNodeContainer::OnPointerHover(const PointerEvent& event) {
  if (!AcceptsInput()) return;
  const int fromRight = InnerElement().GetWidth() - event.X;
  const bool onZone = fromRight >= kActionIconMargin && fromRight < kActionZoneReach &&
                      event.Y >= ScaleY(kActionZoneTop) && event.Y <= ScaleY(kActionZoneBottom);
  // The exchange stores the new zone in any case. The rest is skipped only if the zone is
  // unchanged and the node is already hovered, so a first hover outside the zone still gets
  // through.
  if (std::exchange(onActionZone_, onZone) == onZone && Hovered) return;
  CControl::OnPointerHover(event);
  GetElement()->MarkLayoutDirty();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  onActionZone_ = false;
  CControl::OnPointerLeave(event);
  GetElement()->MarkLayoutDirty();
}

void CTreeNodeContainer::OnFocusIn() {
  // The focus is on the node itself now, so searches must not lead on to a child.
  GetElement()->SetActiveChild(nullptr);
  CControl::OnFocusIn();
  // MoveByPage counts on this scroll: without it the content would stay put and the walk would run
  // on to the end of the tree.
  ScrollHeaderIntoView();
  GetElement()->MarkLayoutDirty();
}

void CTreeNodeContainer::OnFocusOut() {
  CControl::OnFocusOut();
  GetElement()->MarkLayoutDirty();
}

bool CTreeNodeContainer::OnKey(SetupActionCode action) {
  switch (action) {
    case SETUP_ACTION_LEFT:
    case SETUP_ACTION_RIGHT:
      // A node that cannot expand leaves the key to the base class, and its answer decides whether
      // the key was handled.
      if (!expandable_) return CControl::OnKey(action);
      SetExpanded(action == SETUP_ACTION_RIGHT);
      break;
    case SETUP_ACTION_UP:
    case SETUP_ACTION_DOWN:
      // At either end of the tree the focus stays where it is, and the key still counts as
      // handled.
      if (const auto* node = action == SETUP_ACTION_UP ? PrevNode() : NextNode()) {
        Focus(node->GetElement());
      }
      break;
    case SETUP_ACTION_PAGE_UP: MoveByPage(Direction::Backward); break;
    case SETUP_ACTION_PAGE_DOWN: MoveByPage(Direction::Forward); break;
    case SETUP_ACTION_TAB: PassOn(NAV_TAB); break;
    case SETUP_ACTION_ENTER: FireSelect(); break;
    default: return false;
  }
  return true;
}

void CTreeNodeContainer::OnCommand(Command command) {
  switch (command) {
    case NAV_UP:
    // Up and down that arrive as commands start from this node, just as its own keys do.
    case NAV_DOWN: OnKey(*ActionOfCommand(command)); break;
    case NAV_SHOW_FOCUSED:
    case NAV_TAB: PassOn(command); break;
    case NAV_EXPAND_ALL: SetExpandedWithAll(true); break;
    case NAV_COLLAPSE_ALL: SetExpandedWithAll(false); break;
    case CHILD_SIZE_CHANGED: RearrangeParent(); break;
    case CHILD_FOCUS_IN: RecordFocusChild(); break;
    default: break;
  }
}

}  // namespace qorv
