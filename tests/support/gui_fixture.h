#pragma once

#include <ostream>

#include "gui/runtime/application.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/focus_manager.h"
#include "tests/firmware/display.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/support/picture.h"
#include "tests/support/printers.h"

namespace qorv::kit {

void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(Point point, std::ostream* out);

}  // namespace qorv::kit

namespace qorv::test {

// Starts the driver, without POST, and opens an empty desktop of 1024 by 768 with the fonts loaded
// and the cursor hidden.
void OpenTestDesktop();

// Such a desktop, whose main loop the test turns on its own stack. Input for a modal loop must be
// queued before it starts (`QueueKey`, `QueuePointer`): each pass takes one key and one pointer
// state.
class GuiFixture : public testing::Test {
 protected:
  GuiFixture();

  // The parent for the test's widgets.
  static CElement& Content() { return *GetDesktop().GetContentElement(); }

  // Passes of the main loop. An idle one takes about five milliseconds of virtual time.
  static void Pass(int count = 1);
  static void Wait(Duration time);
  // Passes until the screen is up to date, whether or not animations still run.
  static void Settle();

  // Each of these ends with `Settle`.
  static void Key(Keystroke key);
  static void Keys(std::initializer_list<Keystroke> keys);
  static void TypeText(std::u16string_view text);
  // Delivers an action without a key behind it.
  static void Act(SetupActionCode action);
  static void Pointer(const PointerState& state);
  static void MoveTo(kit::Point point) { Pointer(At(point)); }
  static void PressAt(kit::Point point);  // Or moves there with the button held.
  static void ReleaseAt(kit::Point point) { Pointer(At(point)); }
  static void Click(kit::Point point);
  static void Click(const CElement& element) { Click(CenterOf(element)); }
  // With fewer than five steps, nothing is flung.
  static void Drag(kit::Point from, kit::Point to, int steps = 4);

  static void QueuePointer(const PointerState& state);
  static PointerState At(kit::Point point);
  static kit::Point CenterOf(const CElement& element);

  // The screen's colour, opaque, after `Settle`.
  static kit::Color ColorAt(int x, int y);
  // `ScreenMatches`, after `Settle`.
  static testing::AssertionResult Shows(const std::filesystem::path& reference,
                                        std::optional<kit::Rect> area = std::nullopt);
};

}  // namespace qorv::test
