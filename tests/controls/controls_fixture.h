#pragma once

#include <string>
#include <vector>

#include "tests/probes/gallery/looks.h"
#include "tests/support/gui_fixture.h"

namespace qorv::test {

// What the text fields had the application show, as "Title: message".
extern std::vector<std::string> gFieldMessages;

// An empty gallery page, and a log of what its controls report.
class ControlsTest : public GuiFixture {
 protected:
  ControlsTest();
  ~ControlsTest() override { gallery_.Close(); }

  template <class Control>
  Control& AddFocused(const Look& look, const Binding& binding = {},
                      Place place = {100, 100, 240, 30}) {
    auto& control = gallery_.Add<Control>(place, look, binding);
    Focus(control);
    return control;
  }
  static void Focus(CControl& control);

  using GuiFixture::CenterOf;
  static kit::Point CenterOf(const CWidget& widget) { return CenterOf(*widget.GetElement()); }
  // A point relative to the widget.
  static kit::Point PointIn(const CWidget& widget, int x, int y);

  // The events since the last call, such as "select 60, cancel".
  std::string TakeEvents();

  Gallery gallery_;

 private:
  std::string events_;
};

}  // namespace qorv::test
