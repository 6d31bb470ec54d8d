/*
 * Gives the GUI tests a widget that writes the events it hears into a log, and a fixture that
 * creates such widgets. All widgets of one fixture write to the same log, so it also shows the
 * order of events between them. A test can hang a reaction on one event to change focus, elements
 * or loops from inside a handler.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gui_fixture.h"

namespace qorv::test {

using Log = std::vector<std::string>;

// Turns edges into position and size. The position is relative to the element's parent.
inline CElement& Place(CElement& element, const kit::Rect& area) {
  element.SetX(area.Left);
  element.SetY(area.Top);
  element.SetWidth(area.Width());
  element.SetHeight(area.Height());
  return element;
}

inline CElement& AddBox(CElement& parent, const kit::Rect& area, kit::Color color = 0) {
  CElement& box = Place(parent.CreateChild(), area);
  box.SetBackgroundColor(color);
  return box;
}

// Writes "<name> <event>" into a log, and runs `Reaction` when the event is `Trigger`.
class RecordingWidget : public CWidget {
 public:
  // The log is kept by reference and must outlive the widget.
  RecordingWidget(CElement& parent, std::string name, Log& log)
      : CWidget(parent), name_(std::move(name)), log_(log) {}

  void OnPointerDown(const PointerEvent& event) override { Record("down", event); }
  void OnPointerUp(const PointerEvent&) override { Record("up"); }
  void OnPointerUpOutside(const PointerEvent&) override { Record("outside"); }
  void OnClick(const PointerEvent&) override { Record("click"); }
  void OnAuxButton(const PointerEvent&) override { Record("aux"); }
  void OnDrag(const PointerEvent&) override { Record("drag"); }
  void OnPointerHover(const PointerEvent&) override { Record("hover"); }
  void OnPointerLeave(const PointerEvent&) override { Record("leave"); }
  void OnFocusIn() override { Record("in"); }
  void OnFocusOut() override { Record("out"); }
  void OnTimer(uint32_t argument) override { Record("timer " + std::to_string(argument)); }
  void OnSelectedChanged() override { Record(GetElement()->GetSelected() ? "on" : "off"); }
  bool OnKey(SetupActionCode action) override {
    // Stored before the event is recorded, so that a reaction can already read it.
    LastAction = action;
    Record("key");
    return HandlesKeys;
  }

  // While false, the key goes on to the parent element.
  bool HandlesKeys = false;
  SetupActionCode LastAction{};
  kit::Point LastPress;
  // Empty by default, which matches no event.
  std::string Trigger;
  // Must be set whenever Trigger names an event, as calling an empty function throws.
  std::function<void()> Reaction;

 private:
  void Record(const std::string& event, const PointerEvent& press) {
    LastPress = {press.X, press.Y};
    Record(event);
  }

  void Record(const std::string& event) {
    // Written before the reaction runs, so events that the reaction causes come after this one.
    log_.push_back(name_ + " " + event);
    if (event == Trigger) Reaction();
    // The reaction may have removed the widget from the screen; it must still be whole.
    GetElement()->MarkLayoutDirty();
  }

  std::string name_;
  Log& log_;
};

class RecordingTest : public GuiFixture {
 protected:
  // Pointer-opaque and focusable.
  RecordingWidget& Add(CElement& parent, const std::string& name, const kit::Rect& area = {}) {
    auto& widget = CreateWidget<RecordingWidget>(parent, name, log_);
    CElement& element = Place(*widget.GetElement(), area);
    element.SetPointerOpaque(true);
    element.SetFocusable(true);
    element.SetEnabled(true);
    // Registration puts the element into the focus order, so the order of the Add calls matters to
    // tests that walk the focus.
    GetGuiApplication().AddFocusable(element, true);
    return widget;
  }

  // Leaves the log empty for the next comparison.
  Log TakeLog() { return std::exchange(log_, {}); }

  Log log_;
};

}  // namespace qorv::test
