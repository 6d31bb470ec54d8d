/*
 * Drives the main screen by keys and by a USB tablet and reads the result back from the texts that
 * are drawn. The tests cover where setup opens, how tabs, sub-pages and toolbars hand the focus to
 * each other, and how the pointer's hover and clicks act. Point and Click aim at the middle of a
 * text, while ClickOn can also aim at the arrow drawn before it. Each test starts its own machine,
 * and those with a pointer create the tablet before the boot. The last test bounds how much a
 * refresh repaints.
 */
#include "setupapp/main_screen/main_screen.h"

#include "engine/post/post_state.h"
#include "engine/startup/enter_setup.h"
#include "engine/variables/form_tables.h"
#include "forms/main_form_ids.h"
#include "gui/controls/containers/page_container.h"
#include "platform/services.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/page_tree.h"
#include "tests/firmware/display.h"
#include "tests/firmware/usb_pointer_device.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

// Settles first, so that the text's bounds are final, and then gives the screen 100 ms to react to
// the hover. A text that is not found makes value() throw, which fails the test.
void Point(UsbTablet& tablet, const std::string& text, std::optional<TextRole> role = {}) {
  Settle();
  const kit::Rect box = FindText(text, role).value().Bounds;
  tablet.MoveTo((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
  RunFor(100ms);
}

// Pressing and releasing happen where Point has left the tablet, without a further move.
void Click(UsbTablet& tablet, const std::string& text, std::optional<TextRole> role = {}) {
  Point(tablet, text, role);
  tablet.Press();
  tablet.Release();
  Settle();
}

TEST(MainScreen, OpensOnTheStartFormWithTheFirstQuestionsHelp) {
  BootIntoSetup();
  EXPECT_THAT(ScreenTexts(TextRole::Tab), ElementsAre("Favorites", "Main", "Tuning", "Advanced",
                                                      "Monitor", "Boot", "Tools", "Exit"));
  EXPECT_EQ(Marked(TextRole::Tab), "Main");
  EXPECT_EQ(FocusedRow(), "System Language");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("Choose the language")));
  // The clock has to show a real time by now, not dashes for its digits.
  EXPECT_THAT(ScreenTexts(), Not(Contains(":--:")));

  FocusRow("Asset Tag");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("identifies this computer")));
  // The help of the previous row has to be replaced, not added to.
  EXPECT_THAT(ScreenTexts(), Not(Contains(HasSubstr("Choose the language"))));
}

TEST(MainScreen, ASubPageOpensOnItsFirstQuestionBelowItsTitle) {
  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Power Management");
  const Texts prompts = ScreenTexts(TextRole::Prompt);
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(FocusedRow(), prompts.front());
  // Above the first question lies the title row, whose button carries the page's path.
  Press(ScanCode::Up);
  EXPECT_EQ(Marked(TextRole::Button), "Advanced\\Power Management");
}

TEST(MainScreen, TabsWrapAndRememberTheirPageAndRow) {
  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Power Management");
  EXPECT_TRUE(Shows("Advanced\\Power Management"));
  FocusRow("Wake on LAN");

  // There are eight tabs, so eight steps go once round and end on Advanced again, with its
  // sub-page and row as they were left.
  for (int step = 0; step < 8; ++step) Press(ScanCode::Right);
  EXPECT_EQ(Marked(TextRole::Tab), "Advanced");
  EXPECT_EQ(FocusedRow(), "Wake on LAN");

  // The first Esc climbs from the sub-page to the row that opened it. On a tab's own page Esc asks
  // about quitting, and a further Esc takes the question away without moving the focus.
  Press(kEscape);
  EXPECT_EQ(FocusedRow(), "Power Management");
  Press(kEscape);
  EXPECT_TRUE(Shows("Quit without saving?"));
  Press(kEscape);
  EXPECT_EQ(FocusedRow(), "Power Management");
}

TEST(MainScreen, ALinkIntoAnotherTabLeavesItsOwnTabReachable) {
  BootIntoSetup();
  CallInSetup([] { ShowFormPage(FindSetupPageByFormId(kTuningFormId)->PageId); });
  ASSERT_EQ(FocusedRow(), "Tuning Mode");
  // Jumping to the tuning page leaves Main as the current tab, so Left and Right go to its
  // neighbour and back to Main's own page. Had the tab moved along, the two keys would have ended
  // on Tuning.
  PressKeys({ScanCode::Left, ScanCode::Right});
  EXPECT_EQ(Marked(TextRole::Tab), "Main");
  EXPECT_EQ(FocusedRow(), "System Language");
}

// Starts driver and machine separately instead of through BootIntoSetup, because the page list has
// to exist before the start page can be picked from it, and the start page has to be set before
// EnterSetup runs.
TEST(MainScreen, OpensOnThePageThatTheBootFlowAsksFor) {
  StartDriver();
  gSetupStartPage =
      (*std::ranges::find(gPageList, kTuningFormId, &SetupPageRecord::FormId))->PageId;
  StartMachine([] { EXPECT_OK(EnterSetup()); });
  ASSERT_TRUE(RunUntil(IsMainScreenShown));
  EXPECT_EQ(Marked(TextRole::Tab), "Tuning");
  EXPECT_EQ(FocusedRow(), "Tuning Mode");
}

TEST(MainScreen, PagesSlideOnlyWhileAnimationsAreOn) {
  BootIntoSetup();
  OpenTab("Boot");
  // Read directly after the tab has changed, while the slide is still under way.
  EXPECT_FALSE(gPageTransitionIdle);
  Choose("Page Animations", "Disabled");
  // The same kind of page change must leave the flag idle once animations are off.
  Press(ScanCode::Right);
  EXPECT_TRUE(gPageTransitionIdle);
}

TEST(MainScreen, TabKeyVisitsTheToolbarsAndComesBackToTheRow) {
  BootIntoSetup();
  FocusRow("Asset Tag");
  // The first Tab enters the upper toolbar and Right moves on to its language button, whose
  // caption is the current language.
  PressKeys({kTab, ScanCode::Right});
  EXPECT_EQ(Marked(TextRole::Button), "English");
  Press(kTab);
  EXPECT_EQ(Marked(TextRole::Button), "Last Modified");
  Press(kTab);
  EXPECT_EQ(FocusedRow(), "Asset Tag");
}

TEST(MainScreen, WorksWithThePointerAlone) {
  UsbTablet tablet;
  BootIntoSetup();
  Click(tablet, "Tuning");
  // "Auto" is the value shown for Tuning Mode, and clicking it opens the list of options.
  Click(tablet, "Auto");
  // The role picks the row in the opened list, not some other text that reads the same.
  Click(tablet, "Manual", TextRole::ListRow);
  EXPECT_EQ(ValueOf("Tuning Mode"), "Manual");
  Click(tablet, "Base Clock (MHz)");
  EXPECT_EQ(FocusedRow(), "Base Clock (MHz)");

  Click(tablet, "Advanced");
  Click(tablet, "CPU Configuration");
  // Clicking the path in the title leads back up to the Advanced page.
  Click(tablet, "Advanced\\CPU Configuration");
  EXPECT_TRUE(Shows("Power Management"));

  const std::string faq = "Search for more answers in the FAQ page.";
  // Hovering alone has to bring up the hint, and moving to another button has to remove it.
  Point(tablet, "Search on FAQ");
  EXPECT_TRUE(Shows(faq));
  SaveScreenshot("faq");
  Point(tablet, "Hot Keys");
  EXPECT_FALSE(Shows(faq));
  SaveScreenshot("tooltip");
  Click(tablet, "Hot Keys");
  Click(tablet, "Ok");
  Click(tablet, "English");
  EXPECT_EQ(Marked(TextRole::ListRow), "English");
  tablet.Click(700, 500);
  Settle();
  EXPECT_TRUE(IsMainScreenShown());
}

// The leftmost pixel of the line that is drawn in the accent colour.
std::optional<int> FirstAccentPixel(int y, int right) {
  for (int x = 0; x < right; ++x) {
    if (IsAccentColoured(Screen().At(x, y))) return x;
  }
  return std::nullopt;
}

// On the arrow before it, or on its text.
void ClickOn(UsbTablet& tablet, const std::string& text, TextRole role, bool onArrow) {
  Settle();
  const kit::Rect box = FindText(text, role).value().Bounds;
  const int y = (box.Top + box.Bottom) / 2;
  // Searches from the left edge of the screen along the middle line of the text, so an arrow
  // before the text is met first.
  const std::optional<int> arrow = FirstAccentPixel(y, box.Right);
  // A failed assertion leaves just this helper, and the calling test goes on.
  ASSERT_TRUE(arrow);
  // Two pixels further in than the arrow's first pixel, so that the click lands on the arrow and
  // not on its edge.
  tablet.Click(onArrow ? *arrow + 2 : (box.Left + box.Right) / 2, y);
  Settle();
}

TEST(MainScreen, TheArrowsBeforeALinkAndBeforeTheirPathLeadAsTheirTextsDo) {
  UsbTablet tablet;
  BootIntoSetup();
  OpenTab("Advanced");
  // Each round goes into the sub-page and back out, so the second one starts from the same page as
  // the first.
  for (const bool onArrow : {false, true}) {
    SCOPED_TRACE(onArrow);
    ClickOn(tablet, "Power Management", TextRole::Prompt, onArrow);
    ASSERT_TRUE(Shows("Advanced\\Power Management"));
    ClickOn(tablet, "Advanced\\Power Management", TextRole::Button, onArrow);
    EXPECT_EQ(FocusedRow(), "Power Management");
  }
}

TEST(MainScreen, APopupTakesThePointerOffWhatOpenedItAndGivesItBackWhenItCloses) {
  UsbTablet tablet;
  BootIntoSetup();
  const GuiNodeRecord& clock = *FindNodeIf(*gMainScreen, [](const GuiNodeRecord& node) {
    return node.Class == ControlClassCode::ClockDisplay;
  });
  // This spot lies on the clock, as the popup it opens confirms.
  tablet.Click(110, 76);
  Settle();
  ASSERT_TRUE(Shows("System Date & Time setting"));
  // The popup now covers the screen, so the clock must lose its hover although the pointer is
  // still over it. Closing the popup has to restore the hover without a new pointer event.
  EXPECT_FALSE(clock.Control->Hovered);
  Press(kEscape);
  ASSERT_FALSE(Shows("System Date & Time setting"));
  EXPECT_TRUE(clock.Control->Hovered) << "the pointer has not moved";
}

TEST(MainScreen, RefreshTickRepaintsOnlyWhatChanged) {
  BootIntoSetup();
  const std::string time = ValueOf("System Time");
  const size_t before = Screen().PixelsWritten;
  RunFor(2s);
  EXPECT_NE(ValueOf("System Time"), time);
  // PixelsWritten keeps counting, so the difference is what two seconds of ticks painted. A single
  // repaint of the whole screen would already be ten times the limit.
  EXPECT_LT(Screen().PixelsWritten - before, Screen().Pixels.size() / 10);
}

}  // namespace
}  // namespace qorv::test
