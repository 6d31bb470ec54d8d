// Under QEMU this code is in another image than the screens that it reads, so it uses no global of
// the program and recognises classes by their names.
#include "tests/probes/screen_reader/seen_text.h"

#include "gui/controls/widgets/drop_down_list.h"
#include "gui/controls/widgets/list_box.h"
#include "gui/controls/widgets/toggle_switch.h"

namespace qorv::test {
namespace {

bool HasFocusInside(const GuiNodeRecord& node) {
  if (node.Control && node.Control->Focused) return true;
  return std::ranges::any_of(node.Children,
                             [](const NodePtr& child) { return HasFocusInside(*child); });
}

TextRole RoleOf(const GuiNodeRecord& node) {
  switch (node.Item.Type) {
    case GuiItemType::FormTab: return TextRole::Tab;
    case GuiItemType::QuestionPrompt: return TextRole::Prompt;
    case GuiItemType::QuestionValue: return TextRole::Value;
    default: return node.Class == ControlClassCode::PushButton ? TextRole::Button : TextRole::Other;
  }
}

SeenText Describe(const CControl& control, TextRole role, std::u16string text) {
  const CElement& element = *control.GetElement();
  return {.Text = std::move(text),
          .Role = role,
          .Bounds = element.GetBounds(),
          .InView = VisiblePartOf(element) == element.GetBounds(),
          .Cut = !VisiblePartOf(element).IsEmpty() && VisiblePartOf(element) != element.GetBounds(),
          .Grayed = control.GetState() == ControlState::Grayed,
          .Marked = control.Focused || control.Selected,
          .Focused = control.Focused};
}

void ReadRows(const CListBox& list, std::vector<SeenText>& seen) {
  for (int index = 0; index < list.GetRowCount(); ++index) {
    CListItem& row = list.GetRow(index);
    seen.push_back(Describe(row, TextRole::ListRow, row.TextView().GetText()));
    seen.back().Marked = index == list.GetCursorRow();
  }
}

// Leaves out the elements of the node's children, which are read in their turn.
void ReadOwnTexts(const GuiNodeRecord& node, const CElement& element, std::vector<SeenText>& seen) {
  const auto isChildNode = [&](const NodePtr& child) { return child->Element == &element; };
  if (!element.GetVisible() || std::ranges::any_of(node.Children, isChildNode)) return;
  const CWidget* owner = element.GetOwner();
  if (owner && owner->GetClassInfo() && owner->GetClassInfo()->Name == CTextView::kClassInfo.Name) {
    seen.push_back(
        Describe(*node.Control, RoleOf(node), static_cast<const CTextView*>(owner)->GetText()));
  }
  for (const CElement& child : element.Children()) ReadOwnTexts(node, child, seen);
}

void ReadControl(const GuiNodeRecord& node, std::vector<SeenText>& seen) {
  if (node.Class == ControlClassCode::ListBox) {
    ReadRows(static_cast<const CListBox&>(*node.Control), seen);
  } else if (node.Class == ControlClassCode::ToggleSwitch) {
    const auto& toggle = static_cast<const CToggleSwitch&>(*node.Control);
    seen.push_back(Describe(toggle, RoleOf(node), toggle.IsOn() ? u"On" : u"Off"));
  } else if (node.Class == ControlClassCode::DropDownList) {
    auto& dropDown = static_cast<CDropDownList&>(*node.Control);
    seen.push_back(Describe(dropDown, RoleOf(node), dropDown.TextView().GetText()));
    if (dropDown.IsOpen()) ReadRows(dropDown.List(), seen);
  } else {
    ReadOwnTexts(node, *node.Element, seen);
  }
}

void ReadNode(const GuiNodeRecord& node, std::vector<SeenText>& seen) {
  // A page that is fading out is hidden already, although its element is still visible.
  if (!node.Element || !node.Element->GetVisible() || node.Item.State == ControlState::Hidden)
    return;
  const size_t first = seen.size();
  if (node.Control) ReadControl(node, seen);
  for (const NodePtr& child : node.Children) ReadNode(*child, seen);

  if (node.Item.Type != GuiItemType::QuestionRow) return;
  for (size_t index = first; index < seen.size(); ++index) {
    if (seen[index].Role != TextRole::ListRow) seen[index].Marked = HasFocusInside(node);
  }
}

}  // namespace

std::vector<SeenText> ReadScreen(const GuiNodeRecord& root) {
  std::vector<SeenText> seen;
  ReadNode(root, seen);
  std::erase_if(
      seen, [](const SeenText& text) { return text.Text.empty() && text.Role != TextRole::Value; });
  return seen;
}

void ForEachTextView(const CElement& element, const std::function<void(CTextView&)>& visit) {
  if (!element.GetVisible()) return;
  CWidget* owner = element.GetOwner();
  if (owner && owner->IsKindOf(CTextView::kClassInfo)) visit(static_cast<CTextView&>(*owner));
  for (const CElement& child : element.Children()) ForEachTextView(child, visit);
}

kit::Rect VisiblePartOf(const CElement& element) {
  kit::Rect part = element.GetBounds();
  for (const CElement* above = element.GetParent(); above; above = above->GetParent()) {
    if (above->GetClipChildren() || !above->GetParent())
      part = part.Intersection(above->GetBounds());
  }
  return part;
}

}  // namespace qorv::test
