#pragma once

#include "gui/controls/control.h"
#include "gui/controls/layouts/layout.h"

namespace qorv {

enum class Direction : uint8_t { Backward, Forward };

// Left and up are backward, right and down forward.
std::optional<Direction> DirectionOfArrow(SetupActionCode action);

// The first focusable element at or inside `start` or its siblings in that direction.
CElement* FindFocusable(CElement* start, Direction direction);

// A control that holds other controls: how the focus is followed and moved among them.
class CContainer : public CControl {
 public:
  using CControl::CControl;

 protected:
  // The next focusable element beside the child through which the focus last entered; before the
  // focus has ever been here, the first one in that direction.
  CElement* FindBeside(Direction direction);
  // The first focusable element going forward, or the last one going backward.
  CElement* FindFromEnd(Direction direction);
  // Like FindBeside, but goes on at the other end.
  CElement* FindInRing(Direction direction);
  // Gives false for null.
  static bool Focus(CElement* element);
  // Makes `element` the current child of its containers, and leaves the keyboard focus alone.
  static void VisitWithoutFocus(CElement& element);

  // The answer to CHILD_FOCUS_IN: remembers the child, and reports this container upward.
  void RecordFocusChild();
  // The answer to CHILD_SIZE_CHANGED: has the enclosing layout, if any, arrange again.
  void RearrangeParent();

  // Gives the layout the margins and spacings of the layout parameters.
  void ApplySpacing(ILayoutManager& layout) const;
  // Sizes the inner element and `content` to the element less its insets.
  void FitContent(CElement& content, Axis axis);
  // The same for the height of a container that may grow to that of its children. Once it does, the
  // element follows the inner element.
  void FitHeight(CElement& content, int childrenHeight);
  // Begins that, if the attributes ask for it.
  void FollowHeightOf(CElement& content);

 private:
  bool followsContent_ = false;
};

}  // namespace qorv
