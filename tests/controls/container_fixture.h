// Builds small trees of containers and plain controls, and records what they report.
#pragma once

#include <initializer_list>
#include <vector>

#include "gui/controls/control.h"
#include "tests/support/gui_fixture.h"

namespace qorv::test {

using Attributes = std::initializer_list<ControlAttribute>;

class ContainerTest : public GuiFixture {
 protected:
  using enum ControlAttributeId;

  struct Event {
    GuiItemRecord* Item;
    ControlEventCode Code;
    ControlEventValue Value;
  };

  // Makes and binds a control as a screen does.
  template <typename Control>
  static Control& Add(CElement& parent, kit::Rect area, Attributes attributes = {}) {
    Control& control = CreateWidget<Control>(parent);
    std::vector<ControlAttribute> all = {{ControlAttributeId::X, area.Left},
                                         {ControlAttributeId::Y, area.Top},
                                         {ControlAttributeId::Width, area.Width()},
                                         {ControlAttributeId::Height, area.Height()}};
    all.insert(all.end(), attributes);
    control.SetAttributes(all);
    control.SetState(ControlState::Normal);
    control.RegisterFocusable();
    return control;
  }
  template <typename Control>
  static Control& Add(CControl& parent, kit::Rect area, Attributes attributes = {}) {
    return Add<Control>(*parent.GetChildContainer(), area, attributes);
  }

  static kit::Rect Area(int x, int y, int width, int height) {
    return kit::Rect::FromSize(x, y, width, height);
  }
  static kit::Rect Size(int width, int height) { return Area(0, 0, width, height); }

  // Focusable controls that do nothing but what every control does.
  static std::vector<CControl*> AddCells(CControl& parent, size_t count, kit::Rect area);
  static void SetState(CControl& control, ControlState state);

  static void Focus(const CControl& control);
  // The place of the focused control in `controls`, or -1.
  static int FocusedIndex(const std::vector<CControl*>& controls);
  // That place after each of the keys.
  std::vector<int> FocusPath(const std::vector<CControl*>& controls,
                             std::initializer_list<SetupActionCode> keys);
  static std::vector<int> Positions(const std::vector<CControl*>& controls, Axis axis);

  // Gives the control an item and a handler that fills `events_`.
  void Listen(CControl& control);

  std::vector<Event> events_;
};

}  // namespace qorv::test
