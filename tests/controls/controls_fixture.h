#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/runtime/pointer_device.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/probes/gallery/looks.h"

namespace qorv::test {

// What the text fields asked of the application, such as "keyboard 1" or "Warning: text".
extern std::vector<std::string> gUpcalls;

// An empty gallery page on the host firmware. Input goes through the application's main loop.
class ControlsTest : public testing::Test {
 protected:
  void SetUp() override { Open(1024, 768); }
  void TearDown() override { gallery_.Close(); }
  void Open(uint32_t width, uint32_t height);

  template <class Control>
  Control& AddFocused(const Look& look, const Content& content = {},
                      Place place = {100, 100, 240, 30}) {
    auto& control = gallery_.Add<Control>(place, look, content);
    Focus(control);
    return control;
  }
  void Focus(CControl& control);

  // Runs the main loop for that long.
  void Run(Duration time = 0ms);
  void Hit(Keystroke key);
  void Hit(std::initializer_list<Keystroke> keys);
  void TypeText(std::u16string_view text);

  void MovePointer(kit::Point point);
  void SetButton(bool PointerState::*button, bool down);
  void Click(kit::Point point);
  void Drag(kit::Point from, kit::Point to);
  static kit::Point CenterOf(const CWidget& widget);
  // A point relative to the widget.
  static kit::Point PointIn(const CWidget& widget, int x, int y);

  // The events since the last call, such as "select 60, cancel".
  std::string TakeEvents();

  Gallery gallery_;

 private:
  class Pointer;
  void SendPointerState();

  Pointer* pointer_ = nullptr;
  PointerState pointerState_;
  std::string events_;
};

}  // namespace qorv::test
