#include "tests/controls/container_fixture.h"

#include <algorithm>

namespace qorv::test {

std::vector<CControl*> ContainerTest::AddCells(CControl& parent, size_t count, kit::Rect area) {
  std::vector<CControl*> cells;
  while (cells.size() < count) cells.push_back(&Add<CControl>(parent, area, {{Focusable, true}}));
  return cells;
}

void ContainerTest::SetState(CControl& control, ControlState state) {
  control.SetState(state);
  control.RegisterFocusable();
}

void ContainerTest::Focus(const CControl& control) {
  GetGuiApplication().SetFocus(control.GetElement());
}

int ContainerTest::FocusedIndex(const std::vector<CControl*>& controls) {
  const auto found = std::ranges::find(controls, CControl::QueryFocusable(FocusQuery::Focused),
                                       &CControl::GetElement);
  return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

std::vector<int> ContainerTest::FocusPath(const std::vector<CControl*>& controls,
                                          std::initializer_list<SetupActionCode> keys) {
  std::vector<int> path;
  for (const SetupActionCode key : keys) {
    Act(key);
    path.push_back(FocusedIndex(controls));
  }
  return path;
}

std::vector<int> ContainerTest::Positions(const std::vector<CControl*>& controls, Axis axis) {
  std::vector<int> positions;
  for (const CControl* control : controls) {
    positions.push_back(PositionAlong(*control->GetElement(), axis));
  }
  return positions;
}

void ContainerTest::Listen(CControl& control) {
  // Any address serves: controls never look inside an item.
  control.SetItem(reinterpret_cast<GuiItemRecord*>(&control));
  control.SetEventHandler(
      [this](GuiItemRecord* item, ControlEventCode code, const ControlEventValue& value) {
        events_.push_back({item, code, value});
        return false;
      });
}

}  // namespace qorv::test
