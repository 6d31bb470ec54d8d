// A row for each kind of control, a column for each visual state.
#include "generated/image_ids.h"
#include "gui/controls/widgets/clock_display.h"
#include "gui/controls/widgets/date_time_editor.h"
#include "gui/controls/widgets/drop_down_list.h"
#include "gui/controls/widgets/edit_box.h"
#include "gui/controls/widgets/icon_button.h"
#include "gui/controls/widgets/picture_button.h"
#include "gui/controls/widgets/toggle_switch.h"
#include "tests/probes/gallery/looks.h"

namespace qorv::test {
namespace {

// Columns start at 124, 304, 484, 664 and 844. With cells of 172 that leaves gaps of 8, and the
// last one ends at 1016.
constexpr int kFirstColumn = 124;
constexpr int kColumnStep = 180;
constexpr int kCellWidth = 172;
// The tallest row is 36, so neighbours stay at least 4 apart. A taller control would need a larger
// step, because AddRow does not look at the height.
constexpr int kRowStep = 40;

class StateTable {
 public:
  explicit StateTable(Gallery& gallery) : gallery_(gallery) {
    int x = kFirstColumn;
    // The names must stand in the numeric order of VisualState, since AddRow turns a column number
    // straight into a state. A new state needs a name here.
    for (const auto* name : {u"Normal", u"Focused", u"Grayed", u"Hovered", u"Hovered, focused"}) {
      gallery.AddHeading({x, 8, kCellWidth, 24}, name);
      x += kColumnStep;
    }
  }

  template <class Control>
  void AddRow(std::u16string_view name, int height, const Look& look, const Binding& binding = {}) {
    gallery_.AddHeading({8, y_, kFirstColumn - 8, height}, name);
    for (int column = 0; column < static_cast<int>(kVisualStateCount); ++column) {
      const Place place{kFirstColumn + column * kColumnStep, y_, kCellWidth, height};
      // Add leaves the control in the Normal state, so ShowInState has to come after it. Each
      // column gets a control of its own with the same look and binding.
      ShowInState(gallery_.Add<Control>(place, look, binding), static_cast<VisualState>(column));
    }
    y_ += kRowStep;
  }

 private:
  Gallery& gallery_;
  // Starts one step down, at 40, to clear the headings, which end at 32. The 18 rows of this page
  // put the last one at 720.
  int y_ = kRowStep;
};

// Slots 5 to 9 are all filled, so that a change of state can bring a change of picture.
Look IconLook(IconPlacement placement) {
  return RowLook() + Look{{Id::IconPlacement, placement},
                          {Id::IconSize, ScaleY(20)},
                          {Id::ImageSlot5, ImageId::ClockSettings},
                          {Id::ImageSlot6, ImageId::ClockSettingsHot},
                          {Id::ImageSlot7, ImageId::ClockSettings},
                          {Id::ImageSlot8, ImageId::ClockSettingsHot},
                          {Id::ImageSlot9, ImageId::DropDownArrowGrayed}};
}

void AddButtons(StateTable& table) {
  table.AddRow<CTextLabel>(u"Text label", 28, RowLook(), TextBinding(u"Memory frequency"));
  table.AddRow<CActionListItem>(u"Action item", 28, RowLook(), TextBinding(u"Boot from disk"));
  table.AddRow<CPushButton>(u"Push button", 34, ButtonLook(), TextBinding(u"Apply"));
  table.AddRow<CPushButton>(u"Icon at left", 28, IconLook(IconPlacement::Left),
                            TextBinding(u"Settings"));
  table.AddRow<CPushButton>(u"Icon at right", 28,
                            IconLook(IconPlacement::Right) + Look{{Id::CaptionAutoSize, true}},
                            TextBinding(u"Fitted"));
  // The action icons use the same two pictures in the opposite order, so the action can be told
  // from the button's own icon.
  table.AddRow<CIconButton>(
      u"Icon button", 28,
      IconLook(IconPlacement::Left) + Look{{Id::ButtonActionIcon, ImageId::ClockSettingsHot},
                                           {Id::ButtonActionIconHot, ImageId::ClockSettings}},
      TextBinding(u"Favourite"));

  // This width replaces the cell's 172. It is scaled by ScaleY like the height of 28, which holds
  // the picture at about 3 to 1 on each screen size. Focus and hover get different pictures so
  // that their columns can be told apart.
  const Look pictures = {{Id::Focusable, true},
                         {Id::Width, ScaleY(84)},
                         {Id::Image, ImageId::SpinUp},
                         {Id::ImageFocused, ImageId::SpinUpHot},
                         {Id::ImageHover, ImageId::SpinDownHot}};
  table.AddRow<CPictureButton>(u"Picture button", 28, pictures);
  table.AddRow<CCrossFadeButton>(u"Cross-fade", 28, pictures);
  table.AddRow<CImageBox>(u"Image box", 28, pictures);
}

void AddValueControls(StateTable& table) {
  table.AddRow<CToggleSwitch>(u"Switch, on", 24, FocusableLook(), {ValueKind::Boolean, 1U});
  table.AddRow<CToggleSwitch>(u"Fan mode, off", 24,
                              FocusableLook() + Look{{Id::ToggleTextMode, ToggleTextMode::PwmDc}},
                              {ValueKind::Boolean, 0U});
  // The minimum is the raw byte of a signed 8-bit number: 0x9C is 156, and 156 - 256 = -100. The
  // value lies on a step, as -100 + 11 * 5 = -45.
  table.AddRow<CEditBox>(
      u"Number", 30, FieldLook() + Look{{Id::AutoCommit, true}},
      NumberBinding(ValueKind::Int8, -45, {.Minimum = 0x9C, .Maximum = 100, .Step = 5}));
  table.AddRow<CEditBox>(u"String", 30, FieldLook(),
                         {ValueKind::String, u"Profile 1", TextLimits{1, 40}});
  // Gallery::HandleEvent leaves this kind alone, so a newly entered password does not become the
  // control's data.
  table.AddRow<CEditBox>(u"Password", 30, FieldLook(),
                         {ValueKind::Password, u"secret", TextLimits{0, 20}});
  table.AddRow<CDropDownList>(u"Drop-down", 30, ListLook(), OptionBinding(20, 11));
  table.AddRow<CDateEditor>(u"Date", 24, FocusableLook(), TimeBinding(ValueKind::Date));
  table.AddRow<CTimeEditor>(u"Time", 24, FocusableLook(), TimeBinding(ValueKind::Time));
  // The clock gets no time through a binding, unlike the two editors above, so its picture depends
  // on HoldGalleryClock.
  table.AddRow<CClockDisplay>(u"Clock", 36, TextLook());
}

}  // namespace

void BuildStatesPage(Gallery& gallery) {
  // The table is needed only while building: the controls belong to the page, and their handlers
  // refer to the gallery.
  StateTable table(gallery);
  AddButtons(table);
  AddValueControls(table);
}

}  // namespace qorv::test
