// The large controls, and those that open.
#include "generated/image_ids.h"
#include "gui/controls/widgets/date_time_editor.h"
#include "gui/controls/widgets/dial_gauge.h"
#include "gui/controls/widgets/drop_down_list.h"
#include "gui/controls/widgets/image_box.h"
#include "gui/controls/widgets/progress_bar.h"
#include "gui/controls/widgets/text_area.h"
#include "tests/probes/gallery/fake_keyboard.h"
#include "tests/probes/gallery/looks.h"

namespace qorv::test {
namespace {

// Places are design pixels, which Gallery::Bind scales. OnFocusIn and Open are called on the
// controls themselves, so the page shows them focused or open without any input.
void AddLists(Gallery& gallery) {
  gallery.AddHeading({16, 8, 230, 24}, u"List box");
  gallery.Add<CListBox>({16, 36, 230, 0}, ListLook(), OptionBinding(20, 13)).OnFocusIn();

  gallery.AddHeading({266, 8, 230, 24}, u"Drop-downs");
  gallery.Add<CDropDownList>({266, 36, 230, 30}, ListLook(), OptionBinding(4, 1)).Open();
  // The third text carries a bracketed prefix, and its drop-down stays closed with entry 0
  // selected.
  const OptionList marked{{u"Auto", u"Manual", u"[:D 0C R    ]Not detected, and more"}};
  gallery.Add<CDropDownList>({266, 230, 230, 30}, ListLook(), {ValueKind::OneOf, 0U, marked});
  // This is the lowest control on the page, ending at 750, and it opens with 19 selected, the last
  // index of 20 options.
  gallery.Add<CDropDownList>({16, 720, 230, 30}, ListLook(), OptionBinding(20, 19)).Open();
}

void AddDials(Gallery& gallery) {
  gallery.AddHeading({266, 290, 230, 24}, u"Dial gauges");
  // Width is given again in the look because Bind puts the look after the place's own attributes.
  // Both sides then go through ScaleY, which keeps the dial square even where the horizontal and
  // vertical scales differ, as 1024x768 and 1920x1080 cannot share one ratio.
  const auto addDial = [&](int x, int start, int end, uint64_t value) {
    gallery.Add<CDialGauge>(
        {x, 318, 0, 200},
        {{Id::Width, ScaleY(200)}, {Id::DialStartAngle, start}, {Id::DialEndAngle, end}},
        {ValueKind::Int64, value});
  };
  // The end angle runs past 360 instead of wrapping to 45, so the sweep is 405 - 135 = 270. The
  // second dial covers a whole turn.
  addDial(266, 135, 405, 600);
  addDial(490, 0, 360, 825);
}

void AddDisplays(Gallery& gallery) {
  gallery.AddHeading({740, 290, 260, 24}, u"Progress: 0, 3 of 7, too much");
  // The bars start at 318, 340 and 362; each is 14 high, which leaves 8 between them.
  int y = 318;
  for (const Progress progress : {Progress{0, 0}, Progress{3, 7}, Progress{150, 0}}) {
    gallery.Add<CProgressBar>({740, y, 260, 14}, {}, {ValueKind::Int64, progress});
    y += 22;
  }

  gallery.AddHeading({740, 390, 260, 24}, u"Image view, image label, icon above");
  gallery.Add<CImageView>({740, 418, 110, 110});
  gallery.Add<CImageLabel>({870, 418, 94, 26}, TextLook() + Look{{Id::Image, ImageId::SpinButton}},
                           TextBinding(u"2133"));
  gallery.Add<CPushButton>({870, 456, 0, 0},
                           RowLook() + Look{{Id::IconPlacement, IconPlacement::Above},
                                            {Id::IconSize, ScaleY(40)},
                                            {Id::CaptionWidth, ScaleX(94)},
                                            {Id::ImageSlot5, ImageId::ClockSettings}},
                           TextBinding(u"Settings"));

  // The height starts at 0 and is left to AutoSizeHeight, so the text must be too long for one
  // line of 230.
  gallery.Add<CTextLabel>({16, 318, 230, 0},
                          TextLook() + Look{{Id::AutoSizeHeight, true},
                                            {Id::InsetX, ScaleX(8)},
                                            {Id::InsetY, ScaleY(5)},
                                            {Id::BackgroundColor, kSurface}},
                          TextBinding(u"A label grows to the height of its text when that needs "
                                      u"more than one line."));
}

void AddEditors(Gallery& gallery) {
  gallery.AddHeading({516, 8, 230, 24}, u"Date and time editors");
  gallery.Add<CDateEditor>({516, 36, 220, 24}, FocusableLook(), TimeBinding(ValueKind::Date))
      .OnKey(SETUP_ACTION_ENTER);
  auto& time =
      gallery.Add<CTimeEditor>({770, 36, 220, 24}, FocusableLook(), TimeBinding(ValueKind::Time));
  // Enter has to come before Right: the date editor is pictured after the first key, this one
  // after both.
  time.OnKey(SETUP_ACTION_ENTER);
  time.OnKey(SETUP_ACTION_RIGHT);

  gallery.AddHeading({266, 560, 300, 24}, u"Text area");
  auto& note = gallery.Add<CTextArea>(
      {266, 588, 330, 160},
      TextLook() + Look{{Id::Focusable, true},
                        {Id::InsetX, ScaleX(5)},
                        {Id::InsetY, ScaleY(5)},
                        {Id::BackgroundColor, kSurface}},
      {ValueKind::String,
       u"Stable at 4.6 GHz.\nRaise the core voltage before the next run of tests.",
       TextLimits{0, 1024}});
  // Focus comes first, then the keys. The line break in the text guarantees that Down has a second
  // line to go to.
  note.OnFocusIn();
  note.OnKey(SETUP_ACTION_DOWN);
  note.OnKey(SETUP_ACTION_RIGHT);

  gallery.AddHeading({640, 560, 300, 24}, u"On-screen keyboard window");
  // Only the corner is scaled. The size stays in screen pixels to fit the key pattern of
  // GetBitmap: 14 * 25 + 3 = 353 and 4 * 25 + 3 = 103, so 14 by 4 whole keys with a gap on every
  // side.
  ShowFakeKeyboard(gallery.Page(), kit::Rect::FromSize(ScaleX(642), ScaleY(620), 353, 103));
}

}  // namespace

void BuildEditorsPage(Gallery& gallery) {
  // The lists come last, so drop-downs open only once the controls of the other groups exist.
  AddDials(gallery);
  AddDisplays(gallery);
  AddEditors(gallery);
  AddLists(gallery);
}

}  // namespace qorv::test
