// What drawing a settings page costs, blit included, in multiples of one copy of the frame.

#include <algorithm>
#include <cstdio>

#include "gui/runtime/scale.h"
#include "gui/runtime/text_view.h"
#include "platform/format.h"
#include "tests/bench/frame_copies.h"
#include "tests/firmware/firmware.h"
#include "tests/support/gui_fixture.h"

namespace qorv::test {
namespace {

constexpr int kRowCount = 15;
constexpr int kRowWidth = 944;
constexpr int kRowHeight = 40;
constexpr int kRowPitch = 46;

CElement& Arrange(CElement& element, const kit::Rect& area) {
  element.SetX(area.Left);
  element.SetY(area.Top);
  element.SetWidth(area.Width());
  element.SetHeight(area.Height());
  return element;
}

class Row final : public CWidget {
 public:
  Row(CElement& parent, int index) : CWidget(parent) {
    Arrange(*GetElement(), kit::Rect::FromSize(40, 40 + index * kRowPitch, kRowWidth, kRowHeight));
    AddLabel({16, 0, 600, kRowHeight}, Format(u"Processor power limit, stage %d", index));
    AddLabel({640, 0, kRowWidth - 16, kRowHeight}, u"Automatic (125 W)");
    ShowFocus(false);
    GetGuiApplication().AddFocusable(*GetElement(), true);
  }

  void Paint(kit::Canvas& canvas) override {
    canvas.DrawRoundRect({0, 0, kRowWidth, kRowHeight}, 8, {.Color = fill_, .AntiAlias = true});
  }
  bool OnKey(SetupActionCode action) override {
    CFocusManager& focus = GetFocusManager();
    focus.SetFocus(focus.QueryFocusable(action == SETUP_ACTION_DOWN ? FocusQuery::NextEnabled
                                                                    : FocusQuery::PreviousEnabled));
    return true;
  }
  void OnFocusIn() override { ShowFocus(true); }
  void OnFocusOut() override { ShowFocus(false); }

 private:
  void AddLabel(const kit::Rect& area, std::u16string_view text) {
    auto& label = CreateWidget<CTextView>(*GetElement());
    Arrange(*label.GetElement(), area);
    label.SetText(text);
  }

  void ShowFocus(bool focused) {
    fill_ = focused ? 0xC017404D : 0x80222A35;
    GetElement()->MarkLayoutDirty();
    for (CElement& label : GetElement()->Children()) {
      label.SetForegroundColor(focused ? 0xFF35C9E8 : 0xFFE8EDF4);
    }
  }

  kit::Color fill_ = 0;
};

void BuildPage() {
  std::vector<kit::Color> picture(kFramePixels);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = kit::Rgb(i % 61, i % 47, i % 89);
  CElement& content = *GetDesktop().GetContentElement();
  CElement& page = Arrange(content.CreateChild(), content.GetBounds());
  page.SetImageFromMemory(BytesOfRange(picture), Guid{});
  page.SetShowImage(true);
  for (int index = 0; index < kRowCount; ++index) CreateWidget<Row>(page, index);
  GetGuiApplication().FocusFirst();
  GetGuiApplication().RunPass();
}

// Every element is painted again, not merely composited.
void PageRedraw(benchmark::State& state) {
  const size_t before = Screen().PixelsWritten;
  for (auto _ : state) {
    MarkAllDirty(*GetDesktop().GetRootElement());
    GetGuiApplication().RunPass();
  }
  if (Screen().PixelsWritten - before != state.iterations() * kFramePixels) std::abort();
}

void PageFocus(benchmark::State& state) {
  const size_t before = Screen().PixelsWritten;
  for (auto _ : state) {
    CFocusManager& focus = GetFocusManager();
    const bool atTop = !focus.QueryFocusable(FocusQuery::PreviousEnabled);
    focus.DispatchKey(atTop ? SETUP_ACTION_DOWN : SETUP_ACTION_UP);
    GetGuiApplication().RunPass();
  }
  constexpr size_t kTwoRows = 2 * kRowWidth * kRowHeight;
  if (Screen().PixelsWritten - before < state.iterations() * kTwoRows) std::abort();
}

size_t CountIdlePixels() {
  const size_t before = Screen().PixelsWritten;
  for (int pass = 0; pass < 1000; ++pass) GetGuiApplication().RunPass();
  return Screen().PixelsWritten - before;
}

BENCHMARK(PageRedraw)->MinTime(0.02)->Repetitions(60);
BENCHMARK(PageFocus)->MinTime(0.02)->Repetitions(60);

}  // namespace
}  // namespace qorv::test

int main(int, char** argv) {
  using namespace qorv::test;
  // Taking turns, the benchmarks all see the same quiet and busy moments of the machine.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char* arguments[] = {argv[0], interleave};
  int count = std::size(arguments);
  benchmark::Initialize(&count, arguments);
  InstallFirmware();
  OpenTestDesktop();
  BuildPage();

  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  std::printf("page_redraw_copies %.2f\n", times.InCopies("PageRedraw"));
  std::printf("page_focus_copies %.2f\n", times.InCopies("PageFocus"));
  std::printf("idle_pixels %zu\n", CountIdlePixels());
  std::filesystem::remove_all(StateFolder());
}
