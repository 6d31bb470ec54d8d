#include "gui/controls/widgets/progress_bar.h"

#include <algorithm>

#include "gui/controls/widgets/parts.h"

namespace qorv {
namespace {

constexpr int kTrackMargin = 1;
constexpr int kFullPercent = 100;

int PercentOf(const Progress& progress) {
  const uint64_t total = progress.Total != 0 ? progress.Total : kFullPercent;
  return static_cast<int>(std::min<uint64_t>(progress.Value, total) * kFullPercent / total);
}

}  // namespace

CProgressBar::CProgressBar(CElement& parent)
    : CControl(parent), bar_(InnerElement().CreateChild()) {
  MoveTo(bar_, {kTrackMargin, kTrackMargin});
  GetElement()->SetBackgroundColor(kit::kWhite);
}

void CProgressBar::OnWidthChanged() {
  CControl::OnWidthChanged();
  SizeBar();
}

void CProgressBar::OnHeightChanged() {
  CControl::OnHeightChanged();
  SizeBar();
}

void CProgressBar::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  ChangeBackground(bar_, Style.BackgroundColor);
  for (const ControlAttribute& attribute : attributes) {
    if (attribute.Id == ControlAttributeId::BarColor) barColor_ = attribute.AsColor();
  }
}

void CProgressBar::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* progress = std::get_if<Progress>(&GetData());
  if (progress == nullptr) return;
  percent_ = PercentOf(*progress);
  SizeBar();
  ChangeBackground(bar_, barColor_);
}

void CProgressBar::SetState(ControlState state) {
  CControl::SetState(state);
  if (state == ControlState::Grayed) ChangeBackground(bar_, Style.BackgroundColorGrayed);
}

kit::Rect CProgressBar::BarBoundsAt(const Progress& progress) const {
  return kit::Rect::FromSize(bar_.GetAbsX(), bar_.GetAbsY(), BarWidthAt(PercentOf(progress)),
                             bar_.GetHeight());
}

int CProgressBar::BarWidthAt(int percent) const {
  return (InnerElement().GetWidth() - 2 * kTrackMargin) * percent / kFullPercent;
}

void CProgressBar::SizeBar() {
  SetElementSize(bar_, BarWidthAt(percent_), InnerElement().GetHeight() - 2 * kTrackMargin);
}

}  // namespace qorv
