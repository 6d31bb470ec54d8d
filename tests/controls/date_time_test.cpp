/*
 * Drives the date and time editors and the clock display on a gallery page and checks the text
 * they end up showing. A helper opens an editor with Enter, sends it keys and commits with a
 * second Enter. A longer test works the popup by pointer and reads the reported events as one
 * string. The clock test sets the firmware's time first, because the display starts from it.
 */
#include "gui/controls/widgets/clock_display.h"
#include "gui/controls/widgets/date_time_editor.h"
#include "platform/services.h"
#include "platform/text.h"
#include "tests/controls/controls_fixture.h"

namespace qorv::test {
namespace {

using enum ScanCode;

class DateTime : public ControlsTest {
 protected:
  template <class Editor>
  std::string Edit(ValueKind kind, const efi::Time& time, std::initializer_list<Keystroke> keys) {
    gallery_.NewPage();
    auto& editor = AddFocused<Editor>(FocusableLook(), {kind, time});
    Key(kEnter);
    Keys(keys);
    Key(kEnter);
    EXPECT_TRUE(editor.Focused);
    return Narrow(editor.TextView().GetText());
  }
  std::string EditDate(uint8_t month, uint8_t day, uint16_t year,
                       std::initializer_list<Keystroke> keys) {
    return Edit<CDateEditor>(ValueKind::Date, {.Year = year, .Month = month, .Day = day}, keys);
  }
};

TEST_F(DateTime, FieldsWrapWithoutCarrying) {
  // The day is the first field, then the month, then the year, whatever their order on screen. Up
  // on day 31 gives 1 and leaves the month alone. Left from the day wraps round to the year, where
  // 2100 goes up to 1990.
  EXPECT_EQ(EditDate(1, 31, 2023, {Up}), "01/01/2023");
  EXPECT_EQ(EditDate(1, 31, 2023, {Right, Up}), "02/31/2023");
  EXPECT_EQ(EditDate(1, 31, 2023, {Right, Up, Left, Up}), "02/01/2023");
  // 2024 is a leap year, so Down from the 1st lands on 29. 2100 is none, so Up from the 28th gives
  // 1.
  EXPECT_EQ(EditDate(2, 1, 2024, {Down}), "02/29/2024");
  EXPECT_EQ(EditDate(2, 28, 2100, {Up, Left, Up}), "02/01/1990");
  EXPECT_EQ(EditDate(1, 5, 1990, {Right, Down, Right, Down}), "12/05/2100");
  EXPECT_EQ(Edit<CTimeEditor>(ValueKind::Time, {.Hour = 23, .Minute = 59, .Second = 0},
                              {Up, Right, Up, Right, Down}),
            "00:00:59");
}

TEST_F(DateTime, ThePopupIsWorkedByThePointerAndAlwaysResumesTheRefresh) {
  auto& editor = AddFocused<CTimeEditor>(FocusableLook(), TimeBinding(ValueKind::Time));
  const auto clickButton = [&](int x) {
    // The height is read at the click, since the element is taller while the popup is open and the
    // buttons sit near its lower edge.
    Click(PointIn(editor, x, editor.GetElement()->GetHeight() - 10));
  };
  Key(kEnter);
  Click(PointIn(editor, 120, 10));  // The minute's up arrow.
  clickButton(60);
  EXPECT_EQ(TakeEvents(), "refresh 3001, select 03/05/2024 09:08:30, refresh 3002");
  EXPECT_EQ(editor.GetElement()->GetHeight(), 30);

  Keys({kEnter, Up});
  // This button closes the popup with a select that carries no time.
  clickButton(180);
  EXPECT_EQ(TakeEvents(), "refresh 3001, select, refresh 3002");

  const std::function<void()> waysToLeave[] = {[&] { Key(kEscape); }, [&] { Key(kTab); },
                                               [&] { Key(F5); },
                                               [&] {
                                                 Click({900, 700});
                                               }};
  for (const auto& leave : waysToLeave) {
    // Up changes the open field, so the unchanged text after the loop shows that the change was
    // dropped.
    Keys({kEnter, Up});
    leave();
    EXPECT_EQ(TakeEvents(), "refresh 3001, refresh 3002");
  }
  EXPECT_EQ(Narrow(editor.TextView().GetText()), "09:08:30");
}

TEST_F(DateTime, AnEditorWithoutATimeStaysClosed) {
  auto& editor = AddFocused<CDateEditor>(FocusableLook(), {ValueKind::Date});
  Key(kEnter);
  EXPECT_FALSE(editor.IsOpen());
}

std::string TextsOf(CClockDisplay& clock) {
  std::string texts;
  for (CElement& part : clock.InnerElement().Children()) {
    if (ControlOf(part) != nullptr) continue;
    // The cast is unchecked: a child without a control has to be owned by a text view.
    texts += Narrow(static_cast<CTextView*>(part.GetOwner())->GetText()) + ' ';
  }
  return texts;
}

TEST_F(DateTime, TheClockPassesMidnightAndStopsWithItsPage) {
  efi::Time now{.Year = 2000, .Month = 1, .Day = 1, .Hour = 23, .Minute = 59, .Second = 59};
  ASSERT_EQ(gRuntimeServices->SetTime(&now), Status::Success);
  auto& clock = gallery_.Add<CClockDisplay>({0, 0, 170, 36});
  EXPECT_EQ(TextsOf(clock), "23:59 01/01/2000 Saturday ");
  Wait(2500ms);
  EXPECT_EQ(TextsOf(clock), "00:00 01/02/2000 Sunday ");
  gallery_.NewPage();
  // Time runs on after the page is gone. Nothing is compared, but a timer that outlived the clock
  // would fire here.
  Wait(1500ms);
}

}  // namespace
}  // namespace qorv::test
