/*
 * Turns the GUI's main loop by hand, so that a test decides when input arrives and when the screen
 * is looked at. Keys go into the firmware's keyboard queue and pointer states into a queue kept
 * here, which ScriptedPointer feeds to the application. The input helpers queue one event and then
 * settle, which gives the widget tree and the picture time to follow. The checks settle first too,
 * so they never look at a stale screen.
 */
#include "tests/support/gui_fixture.h"

#include <deque>

#include "gui/runtime/cursor.h"
#include "gui/runtime/font_table.h"
#include "gui/runtime/scale.h"
#include "platform/assert.h"
#include "platform/handles.h"
#include "tests/firmware/firmware.h"

namespace qorv::kit {

// GoogleTest finds these by argument-dependent lookup, so they must stay in the namespace of Rect
// and Point.
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << "}";
}

void PrintTo(Point point, std::ostream* out) { *out << "{" << point.X << ", " << point.Y << "}"; }

}  // namespace qorv::kit

namespace qorv::test {
namespace {

// Kept outside the device, because the application owns that one and tests still have to add
// states.
std::deque<PointerState> gPointerStates;

class ScriptedPointer final : public IPointerDevice {
  Status ReadState(PointerState& state) override {
    // NotReady means no pointer input. Each read takes a single state, so a press and a release
    // queued together are still seen one after the other.
    if (gPointerStates.empty()) return Status::NotReady;
    state = gPointerStates.front();
    gPointerStates.pop_front();
    return Status::Success;
  }

  void EndPass() override {}
};

Status SelectDesignSize(efi::GraphicsOutputProtocol& output) {
  for (uint32_t mode = 0; mode < output.Mode->MaxMode; ++mode) {
    // The firmware allocates the description anew for each mode, and the PoolPtr frees it at the
    // end of each round.
    PoolPtr<efi::GraphicsModeInfo> info;
    size_t size = 0;
    RETURN_IF_ERROR(output.QueryMode(&output, mode, &size, OutPtr(info)));
    // Only the exact size will do. Pictures and coordinates in tests rely on it, so a display
    // without such a mode stops the setup at the assertion.
    if (info->HorizontalResolution == kGuiDesignWidth &&
        info->VerticalResolution == kGuiDesignHeight) {
      return output.SetMode(&output, mode);
    }
  }
  return Status::NotFound;
}

}  // namespace

void OpenTestDesktop() {
  StartDriver();
  auto& output = *LocateProtocol<efi::GraphicsOutputProtocol>();
  // The mode has to be set before the desktop opens on this output, or the screen would change
  // size under it.
  QORV_ASSERT(Succeeded(SelectDesignSize(output)));
  QORV_ASSERT(Succeeded(GetDesktop().Open(output)));
  LoadGuiResourceFiles();
  ShowCursor(false);  // The pictures do not follow the pointer.
}

GuiFixture::GuiFixture() {
  OpenTestDesktop();
  GetGuiApplication().SetPointerDevice(std::make_unique<ScriptedPointer>());
}

void GuiFixture::Pass(int count) {
  for (int pass = 0; pass < count; ++pass) GetGuiApplication().RunPass();
}

void GuiFixture::Wait(Duration time) {
  // The end is fixed once, and the passes themselves move the clock. The last one may run past the
  // end, and a time of zero runs none.
  for (const Duration end = Now() + time; Now() < end;) Pass();
}

void GuiFixture::Settle() {
  // Input or a deferred listener changes the tree in one pass, and the next one shows it. An
  // animation asks for more without end.
  constexpr int kMostPasses = 4;
  const CGuiApplication& application = GetGuiApplication();
  // The first pass is unconditional, because queued input has not requested anything yet.
  int passes = 0;
  do {
    Pass();
  } while (++passes < kMostPasses && (application.IsRequested(GUI_NOTIFY_LAYOUT) ||
                                      application.IsRequested(GUI_NOTIFY_REPAINT)));
}

void GuiFixture::Key(Keystroke key) {
  QueueKey(key);
  Settle();
}

void GuiFixture::Keys(std::initializer_list<Keystroke> keys) {
  // Each key settles by itself, so three keys take from 3 to 12 passes.
  for (const Keystroke key : keys) Key(key);
}

void GuiFixture::TypeText(std::u16string_view text) {
  for (const char16_t character : text) Key(character);
}

void GuiFixture::Act(SetupActionCode action) {
  GetFocusManager().DispatchKey(action);
  Settle();
}

void GuiFixture::QueuePointer(const PointerState& state) { gPointerStates.push_back(state); }

void GuiFixture::Pointer(const PointerState& state) {
  QueuePointer(state);
  Settle();
}

PointerState GuiFixture::At(kit::Point point) {
  // The point must not be negative, as the conversion would wrap it to a huge coordinate. No
  // button is set, which is why moving and releasing are the same state.
  return {.X = static_cast<uint32_t>(point.X), .Y = static_cast<uint32_t>(point.Y)};
}

void GuiFixture::PressAt(kit::Point point) {
  PointerState state = At(point);
  state.Primary = true;
  Pointer(state);
}

void GuiFixture::Click(kit::Point point) {
  // The pointer arrives without a button first, so the press does not come with a jump.
  MoveTo(point);
  PressAt(point);
  ReleaseAt(point);
}

void GuiFixture::Drag(kit::Point from, kit::Point to, int steps) {
  MoveTo(from);
  for (int step = 0; step <= steps; ++step) {
    // From X 100 to 200 in 4 steps the button is down at 100, 125, 150, 175 and 200. Multiplying
    // before dividing makes the last step land exactly on `to`. `steps` must be at least 1.
    PressAt({from.X + (to.X - from.X) * step / steps, from.Y + (to.Y - from.Y) * step / steps});
  }
  ReleaseAt(to);
}

kit::Point GuiFixture::CenterOf(const CElement& element) {
  return {element.GetAbsX() + element.GetWidth() / 2, element.GetAbsY() + element.GetHeight() / 2};
}

kit::Color GuiFixture::ColorAt(int x, int y) {
  Settle();
  // The alpha bits are set, so the result compares equal to an opaque colour.
  return Screen().At(x, y) | kit::kBlack;
}

testing::AssertionResult GuiFixture::Shows(const std::filesystem::path& reference,
                                           std::optional<kit::Rect> area) {
  Settle();
  return ScreenMatches(reference, area);
}

}  // namespace qorv::test
