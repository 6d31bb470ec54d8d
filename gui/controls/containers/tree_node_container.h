#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/layouts/tree_layout.h"
#include "gui/runtime/text_view.h"

namespace qorv {

class CVerticalListContainer;

// One node of a collapsible tree inside a vertical list: a header row with an expander, a label
// and an action icon, above an indented body that holds further nodes. Enter and a click on the
// action icon report CONTROL_EVENT_SELECT with the value 0.
class CTreeNodeContainer final : public CContainer {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CElement& parent);

  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  // The node below or above this one in the tree as it is shown, or null.
  CTreeNodeContainer* NextNode();
  CTreeNodeContainer* PrevNode();

  void Paint(kit::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnAuxButton(const PointerEvent&) override {}
  void OnPointerHover(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  void SetData(ControlData data) override;
  // Also collapses the node. A grayed node is hidden, and a nested one waits for its parent.
  void SetState(ControlState state) override;
  CElement* GetChildContainer() override { return &body_; }

 private:
  static int HeaderHeight();
  void TakeAttribute(const ControlAttribute& attribute);
  void SetExpanded(bool expanded);
  void SetExpandedWithAll(bool expanded);
  void FireSelect();
  void DrawIcon(kit::Canvas& canvas, ImageId image, Alignment side) const;

  // Navigation; see tree_navigation.cpp.
  static CTreeNodeContainer* FindShown(CElement* start, Direction direction);
  CTreeNodeContainer* FindShownChild(Direction direction) const;
  void ScrollHeaderIntoView();
  void MoveByPage(Direction direction);

  CElement& body_;
  CTextView& label_;
  Ref<CTreeLayout> layout_;
  ImageId collapsedIcon_{};
  ImageId expandedIcon_{};
  ImageId actionIcon_{};
  ImageId actionIconHot_{};
  bool expandable_ = false;
  bool expanded_ = false;
  bool onActionZone_ = false;
};

// The nearest container of that class around `element`, or null.
template <typename Container>
Container* FindEnclosing(const CElement& element) {
  for (const CElement* above = element.GetParent(); above; above = above->GetParent()) {
    if (auto* container = OwnerAs<Container>(*above)) return container;
  }
  return nullptr;
}

}  // namespace qorv
