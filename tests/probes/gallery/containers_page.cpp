// Every container and graph. The page is at rest once its slide-out strip has come in.

#include <cstdlib>

#include "generated/image_ids.h"
#include "gui/controls/containers/box_container.h"
#include "gui/controls/containers/fan_curve_graph.h"
#include "gui/controls/containers/flow_container.h"
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/popup_container.h"
#include "gui/controls/containers/reorder_list_container.h"
#include "gui/controls/containers/setup_page_container.h"
#include "gui/controls/containers/slide_out_container.h"
#include "gui/controls/containers/tree_node_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/curve_chart.h"
#include "gui/controls/glow_separator.h"
#include "gui/controls/widgets/push_button.h"
#include "gui/controls/widgets/text_label.h"
#include "platform/format.h"
#include "tests/probes/gallery/looks.h"

namespace qorv::test {
namespace {

constexpr FanCurve kStoredCurve = {{40, 100, 200, 300, 380}, {200, 190, 160, 100, 30}};
constexpr FanCurve kEditedCurve = {{40, 120, 220, 310, 400}, {200, 160, 110, 80, 10}};

CElement& Inside(CControl& container) { return *container.GetChildContainer(); }

Look Stacked(ListOrientation orientation) {
  return {{Id::Orientation, orientation}, {Id::ListStartOffset, 4}, {Id::ListGap, 2}};
}

class ContainersPage {
 public:
  explicit ContainersPage(Gallery& gallery) : gallery_(gallery) {}

  void AddSetupPage();
  void AddTree();
  void AddButtonHolders();
  void AddPopup();
  void AddFanCurve();
  void AddCharts();

 private:
  // The control on a surface, below its title.
  template <typename Control>
  Control& AddExhibit(std::u16string_view title, Place place, const Look& look = {}) {
    constexpr int kTitleHeight = 20;
    gallery_.AddHeading({place.X, place.Y - kTitleHeight, place.Width, kTitleHeight}, title);
    return gallery_.Add<Control>(place, Look{{Id::BackgroundColor, kSurface}} + look);
  }

  CControl& AddButton(CControl& parent, Place place, std::u16string_view text) {
    return gallery_.Add<CPushButton>(Inside(parent), place, ButtonLook(), TextBinding(text));
  }

  void AddButtons(CControl& parent, Place place, std::u16string_view format, int count) {
    for (int number = 1; number <= count; ++number)
      AddButton(parent, place, Format(format, number));
  }

  CTreeNodeContainer& AddNode(CControl& parent, std::u16string_view text, bool expandable = false) {
    const Look look = {{Id::AutoSizeHeight, true},
                       {Id::Expandable, expandable},
                       {Id::CollapsedIcon, ImageId::NodeCollapsed},
                       {Id::ExpandedIcon, ImageId::NodeExpanded},
                       {Id::NodeActionIcon, ImageId::NodeAdd},
                       {Id::NodeActionIconHot, ImageId::NodeAddHot}};
    return gallery_.Add<CTreeNodeContainer>(Inside(parent), {0, 0, 225, 0}, FocusableLook() + look,
                                            TextBinding(text));
  }

  Gallery& gallery_;
};

void ContainersPage::AddSetupPage() {
  auto& frame = AddExhibit<CQorvSetupPageContainer>(
      u"Setup page: horizontal list, page, vertical list, boxes, separator", {16, 28, 420, 230});
  AddButtons(gallery_.Add<CHorizontalListContainer>(Inside(frame), {0, 0, 420, 32}), {0, 0, 94, 32},
             u"Tab %d", 6);
  auto& page = gallery_.Add<CPageContainer>(Inside(frame), {0, 34, 420, 196});
  auto& list = gallery_.Add<CVerticalListContainer>(Inside(page), {0, 0, 420, 196});

  const Look rowLook = {{Id::AutoSizeHeight, true},
                        {Id::MarginX, 12},
                        {Id::MarginY, 4},
                        {Id::BackgroundColorFocused, kFocusFill},
                        {Id::BackgroundColorHover, kRaised}};
  std::vector<CControl*> values;
  for (int number = 1; number <= 10; ++number) {
    auto& row = gallery_.Add<CBoxContainer>(Inside(list), {0, 0, 404, 0}, rowLook);
    gallery_.Add<CTextLabel>(Inside(row), {0, 0, 260, 30}, TextLook(),
                             TextBinding(Format(u"Setting %d", number)));
    values.push_back(&AddButton(row, {0, 0, 120, 30}, u"Value"));
    if (number != 3) continue;
    gallery_.Add<CGlowSeparator>(Inside(list), {12, 0, 380, 10}, {{Id::TextColor, kLine}});
  }
  ShowInState(*values[2], VisualState::Grayed);
  values[3]->OnPointerHover({});
  GetGuiApplication().SetFocus(values[1]->GetElement());
}

void ContainersPage::AddTree() {
  auto& list = AddExhibit<CVerticalListContainer>(u"Tree nodes", {452, 28, 230, 230});
  auto& processor = AddNode(list, u"Processor", true);
  AddNode(processor, u"Active cores").Focused = true;
  auto& power = AddNode(processor, u"Power", true);
  AddNode(power, u"Long limit").Hovered = true;
  AddNode(power, u"Short limit");
  AddNode(AddNode(list, u"Memory", true), u"Frequency");
  AddNode(list, u"Language");
  processor.Expand();
  power.Expand();
}

void ContainersPage::AddButtonHolders() {
  AddButtons(AddExhibit<CReorderListContainer>(u"Reorder list: column", {698, 28, 190, 230},
                                               Stacked(ListOrientation::Column)),
             {4, 0, 164, 32}, u"Entry %d", 12);
  AddButtons(AddExhibit<CReorderListContainer>(u"Reorder list: row", {16, 290, 420, 60},
                                               Stacked(ListOrientation::Row)),
             {0, 4, 110, 52}, u"Tile %d", 5);
  AddButtons(AddExhibit<CFlowContainer>(
                 u"Flow", {16, 382, 420, 78},
                 {{Id::MarginX, 4}, {Id::MarginY, 4}, {Id::SpacingX, 2}, {Id::SpacingY, 2}}),
             {0, 0, 100, 34}, u"Item %d", 6);
  auto& strip = AddExhibit<CSlideOutContainer>(u"Slide-out", {904, 28, 120, 230},
                                               Stacked(ListOrientation::Column));
  AddButtons(strip, {4, 0, 112, 44}, u"Tool %d", 3);
  strip.OnPointerHover({strip.GetElement()->GetWidth() - 1, 0});
}

void ContainersPage::AddPopup() {
  auto& popup =
      AddExhibit<CPopupContainer>(u"Popup: panel, box from the bottom right", {452, 290, 436, 170});
  auto& panel = gallery_.Add<CControl>(Inside(popup), {8, 8, 420, 154},
                                       {{Id::DrawFill, true},
                                        {Id::DrawBorder, true},
                                        {Id::DrawShadow, true},
                                        {Id::CornerRadius, 8},
                                        {Id::FillColor, kRaised},
                                        {Id::BorderColor, kMuted}});
  panel.ShadowSize = 10;
  panel.UpdateVisualState();
  gallery_.Add<CTextLabel>(Inside(popup), {36, 36, 360, 24}, TextLook(),
                           TextBinding(u"The focus circles in here."));
  auto& bar = gallery_.Add<CBoxContainer>(Inside(popup), {24, 100, 388, 40},
                                          {{Id::PlacementMode, PlacementMode::BottomRight}});
  AddButton(bar, {0, 0, 100, 34}, u"Ok");
  AddButton(bar, {0, 0, 100, 34}, u"Cancel");
}

// A curve's points are in screen pixels at every resolution.
void ContainersPage::AddFanCurve() {
  constexpr int kRadius = 7;
  CurveRecord record{};
  record.Curves[CurveRecord::kStoredCurve] = kStoredCurve;
  auto& graph = AddExhibit<CFanCurveGraph>(
      u"Fan-curve graph", {16, 492, 510, 260},
      {{Id::CurveRecord, &record}, {Id::GraphOffsetX, kRadius}, {Id::GraphOffsetY, kRadius}});
  for (size_t i = 0; i < FanCurve::kPoints; ++i) {
    auto& point = gallery_.Add<CControl>(Inside(graph), {},
                                         {{Id::X, kEditedCurve.X[i]},
                                          {Id::Y, kEditedCurve.Y[i]},
                                          {Id::Width, 2 * kRadius},
                                          {Id::Height, 2 * kRadius},
                                          {Id::DrawFill, true},
                                          {Id::CornerRadius, kRadius},
                                          {Id::FillColor, kAccent}});
    point.ShadowSize = 0;
    point.UpdateVisualState();
    if (i == 0) point.SetState(ControlState::Hidden);
  }
}

void ContainersPage::AddCharts() {
  const ChartRecord history = {.MaximumSample = 100};
  const std::span<uint16_t> samples =
      AddExhibit<CCurveChart>(u"Curve chart: samples", {542, 492, 346, 110},
                              {{Id::ChartRecord, &history}})
          .Samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    const int phase = static_cast<int>(i * 500 / samples.size() % 200);
    samples[i] = static_cast<uint16_t>(std::abs(phase - 100));
  }

  const ChartRecord preset = {.ShowsCurve = 1};
  CurveRecord record = {.SelectedCurve = 1};
  record.Curves[2] = {{30, 90, 160, 230, 290}, {80, 70, 50, 20, 4}};
  AddExhibit<CCurveChart>(u"Curve chart: preset", {542, 634, 346, 118},
                          {{Id::ChartRecord, &preset},
                           {Id::CurveRecord, &record},
                           {Id::GraphOffsetX, 8},
                           {Id::GraphOffsetY, 8}});
}

}  // namespace

void BuildContainersPage(Gallery& gallery) {
  ContainersPage page(gallery);
  page.AddSetupPage();
  page.AddTree();
  page.AddButtonHolders();
  page.AddPopup();
  page.AddFanCurve();
  page.AddCharts();
}

}  // namespace qorv::test
