// What the real main screen costs, in multiples of one copy of the frame.

#include <ctime>

#include "engine/post/post_state.h"
#include "gui/runtime/application.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/focus_manager.h"
#include "setupapp/main_screen/main_screen.h"
#include "tests/bench/frame_copies.h"
#include "tests/firmware/display.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

constexpr int kBoots = 7;

// From the setup key to the first frame with the main screen on it, in a boot of its own.
double FirstFrameNanoseconds() {
  const auto result = StateFolder() / "first_frame";
  InNewBoot([&result] {
    PowerOn();
    RunUntil([] { return gBootFlowState == BOOT_FLOW_STATE_WAIT_KEYS; });
    const std::clock_t start = std::clock();
    QueueKey(ScanCode::Delete);
    // The main loop paints before it first waits for a key.
    if (!RunUntil(IsMainScreenShown) || GetGuiApplication().IsRequested(GUI_NOTIFY_REPAINT))
      std::abort();
    const double elapsed = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const ByteSpan bytes = BytesOf(elapsed);
    WriteHostFile(result, {bytes.begin(), bytes.end()});
  });
  double elapsed = 0;
  CopyBytes(MutableBytesOf(elapsed), ReadHostFile(result));
  return elapsed;
}

void Paint() {
  GetDeferredEventQueue().Flush();
  GetGuiApplication().Notify(GUI_NOTIFY_LAYOUT);
  GetGuiApplication().Notify(GUI_NOTIFY_REPAINT);
}

// Every element is painted again, not merely composited.
void MainRedraw(benchmark::State& state) {
  const size_t before = Screen().PixelsWritten;
  for (auto _ : state) {
    MarkAllDirty(*GetDesktop().GetRootElement());
    Paint();
  }
  if (Screen().PixelsWritten - before != state.iterations() * kFramePixels) std::abort();
}

// Between two drop-downs, each with its own help text.
void MainFocus(benchmark::State& state) {
  FocusRow("Tuning Mode");
  bool down = true;
  for (auto _ : state) {
    const size_t before = Screen().PixelsWritten;
    GetFocusManager().DispatchKey(down ? SETUP_ACTION_DOWN : SETUP_ACTION_UP);
    down = !down;
    Paint();
    if (Screen().PixelsWritten == before) std::abort();
  }
}

BENCHMARK(MainRedraw)->MinTime(0.1)->Repetitions(7);
BENCHMARK(MainFocus)->MinTime(0.1)->Repetitions(7);

}  // namespace
}  // namespace qorv::test

int main(int argc, char** argv) {
  using namespace qorv::test;
  benchmark::Initialize(&argc, argv);
  InstallFirmware();
  double firstFrame = FirstFrameNanoseconds();
  for (int boot = 1; boot < kBoots; ++boot)
    firstFrame = std::min(firstFrame, FirstFrameNanoseconds());

  BootIntoSetup();
  OpenTab("Tuning");
  Settle();
  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  std::printf("main_redraw_copies %.2f\n", times.InCopies("MainRedraw"));
  std::printf("main_focus_copies %.2f\n", times.InCopies("MainFocus"));
  std::printf("first_frame_copies %.0f\n", firstFrame / times.Best("FrameCopy"));
  std::filesystem::remove_all(StateFolder());
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}
