/*
 * Checks how a single date or time field is corrected, and the popup that edits the machine's
 * clock. The first test calls SetDateTimeField directly. The others boot into setup, set the
 * firmware's clock, open the popup in setup and send keys, then compare the texts on the screen,
 * the focused control or the clock itself. The clock is set after the boot and before the popup
 * opens, so that the fields start from known values.
 */
#include "platform/format.h"
#include "setupapp/date_time/date_time_popup.h"
#include "setupapp/model/screen.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

using enum DateTimeField;

std::string TextOf(const efi::Time& time) {
  return Utf8(Format(u"%d-%d-%d %d:%d", time.Year, time.Month, time.Day, time.Hour, time.Minute));
}

std::string Clock() {
  efi::Time now{};
  EXPECT_OK(gRuntimeServices->GetTime(&now, nullptr));
  return TextOf(now);
}

TEST(DateTime, AFieldNeverLeavesATimeThatDoesNotExist) {
  // A day past the month's end becomes its last day, also when the month or the year changes under
  // it: 29 February 2024 moved to 2025 gives the 28th. Years are held between 1998 and 2097, while
  // hour 24 becomes 0.
  const std::tuple<efi::Time, DateTimeField, uint16_t, std::string> cases[] = {
      {{2023, 4, 1}, Day, 31, "2023-4-30 0:0"},     {{2023, 4, 9}, Day, 0, "2023-4-1 0:0"},
      {{2023, 1, 31}, Month, 2, "2023-2-28 0:0"},   {{2024, 1, 31}, Month, 2, "2024-2-29 0:0"},
      {{2024, 2, 29}, Year, 2025, "2025-2-28 0:0"}, {{2024, 1, 1}, Year, 2150, "2097-1-1 0:0"},
      {{2024, 1, 1}, Year, 1990, "1998-1-1 0:0"},   {{2024, 1, 1, 5}, Hour, 24, "2024-1-1 0:0"}};
  // The time is a copy, since SetDateTimeField changes it in place and the table is const.
  for (auto [time, field, value, expected] : cases) {
    SetDateTimeField(time, field, value);
    EXPECT_EQ(TextOf(time), expected);
  }
}

TEST(DateTime, ThePopupFollowsTheClockUntilItIsEditedAndSetsItOnSave) {
  const efi::Time start = {2024, 1, 31, 8, 15, 20};
  BootIntoSetup();
  ASSERT_OK(gRuntimeServices->SetTime(&start));
  CallInSetup(OpenDateTimePopup);
  // A minute after 8:15:20 it is 8:16:20, so an unedited popup shows 16.
  RunFor(60s);
  EXPECT_TRUE(Shows("16"));
  // February turns day 31 into 29. The edit also stops the fields: after another minute they still
  // show 16, while the clock, which Escape leaves alone, has reached 8:17.
  Type(u"2\t");
  RunFor(60s);
  EXPECT_THAT(ScreenTexts(), testing::IsSupersetOf({"02", "29", "16"}));
  Press(kEscape);
  EXPECT_EQ(Clock(), "2024-1-31 8:17");

  CallInSetup(OpenDateTimePopup);
  // Month 2, the day passed over, year 2031, the hour raised from 8 to 9, minute 5, second 0. The
  // day, 31 on opening, ends as 28.
  Type(u"2\t\t2031\t+\t5\t0");
  // The first Save meets a clock that refuses to be set. The popup must survive that with its
  // edits, because the second Save, with the real service back, sets the clock from them.
  const auto setTime = std::exchange(gRuntimeServices->SetTime,
                                     [](const efi::Time*) EFIAPI { return Status::DeviceError; });
  Answer("Save");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("clock could not be set")));
  gRuntimeServices->SetTime = setTime;
  Answer("Ok");
  Answer("Save");
  EXPECT_EQ(Clock(), "2031-2-28 9:5");
}

// The texts of the controls that look focused.
Texts FocusedTexts() {
  Texts texts;
  for (const SeenText& seen : ReadScreen(*gShownScreen)) {
    if (seen.Focused) texts.push_back(Utf8(seen.Text));
  }
  return texts;
}

TEST(DateTime, ShowsTwoDigitsAndKeepsOneFocusThroughAnErrorAndShiftTab) {
  const efi::Time start = {2024, 1, 31, 8, 5, 7};
  BootIntoSetup();
  ASSERT_OK(gRuntimeServices->SetTime(&start));
  CallInSetup(OpenDateTimePopup);
  EXPECT_THAT(ScreenTexts(), testing::IsSupersetOf({"01", "31", "2024", "08", "05"}));
  EXPECT_THAT(FocusedTexts(), ElementsAre("01"));

  // Leaving the field with Tab is what checks the 13. Once the error is answered, the month has
  // its old value and the focus again.
  Type(u"13\t");
  EXPECT_THAT(ScreenTexts(), Contains("Invalid Input Range"));
  Answer("Ok");
  EXPECT_THAT(FocusedTexts(), ElementsAre("01"));

  const Keystroke shiftTab(efi::kCharTab, efi::kLeftShift);
  // Two tabs go from the month to the year and one step back reaches the day. Two more pass the
  // month and go round to the last control, Cancel.
  PressKeys({kTab, kTab, shiftTab});
  EXPECT_THAT(FocusedTexts(), ElementsAre("31"));
  PressKeys({shiftTab, shiftTab});
  EXPECT_THAT(FocusedTexts(), ElementsAre("Cancel"));
}

// Each arrow goes to the nearest control that lies its way; where nothing does, round in line.
TEST(DateTime, ArrowsGoToWhatLiesTheirWay) {
  // The fields all hold different numbers, so a focused text tells which control it is.
  const efi::Time start = {2024, 1, 15, 10, 20, 30};
  BootIntoSetup();
  ASSERT_OK(gRuntimeServices->SetTime(&start));
  CallInSetup(OpenDateTimePopup);
  Type(u"1");  // An edit stops the fields from following the clock.
  using enum ScanCode;
  // The date lies above the time, and the time above the buttons. From the month, Down reaches
  // hour 10; later Up from year 2024 finds nothing above and comes round to Save, and Left from
  // Save goes round its row to Cancel.
  const std::pair<Keystroke, std::string> moves[] = {
      {Down, "10"}, {Right, "20"},    {Down, "Save"}, {Right, "Cancel"}, {Up, "30"},   {Up, "2024"},
      {Up, "Save"}, {Left, "Cancel"}, {Down, "2024"}, {Left, "15"},      {Down, "20"}, {kTab, "30"},
  };
  for (size_t index = 0; index < std::size(moves); ++index) {
    Press(moves[index].first);
    EXPECT_THAT(FocusedTexts(), ElementsAre(moves[index].second)) << "move " << index + 1;
  }
}

}  // namespace
}  // namespace qorv::test
