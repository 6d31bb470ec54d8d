#include "engine/screen/progress_bar.h"

#include <algorithm>

namespace qorv {
namespace {

constexpr efi::BltPixel kBarColor = 0xC0C0C0;
constexpr size_t kBorder = 2;

}  // namespace

ProgressBarState gProgressBar;

void DrawProgressBarStep() {
  gProgressBar.FilledWidth += gProgressBar.StepWidth;
  const auto [x, y, width, height] = gProgressBar.Area;
  if (!gProgressBar.Drawable || gProgressBar.FilledWidth > width) return;

  const size_t border = std::min({kBorder, width, height});
  FillGopRectangle(gProgressBar.Area, kBlackPixel);
  FillGopRectangle({x, y, gProgressBar.FilledWidth, height}, kBarColor);
  FillGopRectangle({x, y, width, border}, kBarColor);
  FillGopRectangle({x, y + height - border, width, border}, kBarColor);
  FillGopRectangle({x, y, border, height}, kBarColor);
  FillGopRectangle({x + width - border, y, border, height}, kBarColor);
}

}  // namespace qorv
