/*
 * Tests how the text-mode setup is browsed: tabs, selection, sub-pages, scrolling, hot keys,
 * clicks, and form sets that change or vanish while shown. A test brings up the board's pages with
 * Start or a small form of its own with Open, sends keys or clicks, and then checks the selection,
 * texts on the screen or a whole named screen. Hooks that affect how pages are built must be set
 * before Start. Apart from the scroll thumb's arithmetic, the tests run in both screen geometries.
 */
#include <random>

#include "engine/screen/screen_buffer.h"
#include "engine/textui/scroll_thumb.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/variables/form_tables.h"
#include "forms/dynamic_pages.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/format.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/images.h"
#include "tests/textui/device_form.h"

namespace qorv::test {
namespace {

using enum ScanCode;
using namespace ifr;

void StoreTwoOptions() {
  StoreOption(1);
  StoreOption(2);
  StoreOrder({2, 1});
}

class Browse : public DeviceForm {
 protected:
  // "Row 1" and so on.
  Ifr Rows(uint16_t first, uint16_t last) {
    Ifr rows;
    for (uint16_t row = first; row <= last; ++row)
      rows += Checkbox(Asking(Format(u"Row %u", row), row));
    return rows;
  }

  // Lines count from the frame's top row, which is 0. The extra column steps off the frame's left
  // edge.
  void ClickKeyHelp(size_t line) {
    const FrameLayoutEntry& keys = (*gFrameLayout)[FrameIndexOf(FRAME_TYPE_NAVIGATION)];
    Click(keys.FrameLeft + 1, keys.FrameTop + line);
  }
};
IN_BOTH_GEOMETRIES(Browse);

TEST_P(Browse, TabsGoRoundAndShowTheBoardsPages) {
  Start(StoreTwoOptions);
  Press(Left);
  EXPECT_EQ(SelectedTab(), "Exit");
  // Starting from Exit, eight presses visit each tab once and end on Exit again.
  for (const char* tab :
       {"Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"}) {
    Press(Right);
    ASSERT_EQ(SelectedTab(), tab);
  }
  for (const char* tab : {"Main", "Tuning", "Boot"}) {
    OpenTab(tab);
    ExpectScreen(tab);
  }
  // The high digit is the background and the low one the text: 0x17 is light grey on blue, 0x7F
  // white on light grey, 0x71 blue on light grey.
  EXPECT_EQ(AttributeOf("Exit"), 0x17);
  EXPECT_EQ(AttributeOf("Boot Logo"), 0x7F);
  EXPECT_EQ(AttributeOf("Page Animations"), 0x71);
}

TEST_P(Browse, TheSelectionSkipsWhatIsGreyAndWraps) {
  Start();
  OpenTab("Tuning");
  // Dark grey on light grey marks a row that cannot be selected.
  EXPECT_EQ(AttributeOf("Base Clock"), 0x78);
  Press(Down);
  EXPECT_EQ(SelectedPrompt(), "Memory Profile");
  // The first Up returns to the top row and the second wraps to the last one.
  PressKeys({Up, Up});
  EXPECT_EQ(SelectedPrompt(), "Spread Spectrum");
  // Down wraps to the top row again, and `+` changes its value. That enables the base clock, so
  // the next Down stops there instead of at Memory Profile.
  PressKeys({Down, u'+', Down});
  EXPECT_EQ(SelectedPrompt(), "Base Clock (MHz)");
}

TEST_P(Browse, ASubPageKeepsItsTabAndEscGoesBack) {
  Start();
  OpenTab("Advanced");
  Activate("Power Management");
  // Right would change tabs on a top-level page. On a sub-page it must leave everything as it is.
  Press(Right);
  ExpectScreen("SubPage");
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "Power Management");
  // The first Esc was used up by going back. Only the second, pressed on the tab's own page,
  // reaches the hot key handler.
  EXPECT_TRUE(hotKeysRun_.empty());
  Press(kEscape);
  EXPECT_EQ(SelectedTab(), "Advanced");
  EXPECT_EQ(hotKeysRun_, std::vector{Escape});
}

TEST_P(Browse, EscReturnsByTheShortestWayThatTheUserCame) {
  Open(Link(u"To B", 2, 1) + Link(u"To C", 3, 2) + Link(u"Refused", 2, 3, kCallback),
       Form(2, Link(u"B to C", 3, 4)) + Form(3, Link(u"C to B", 2, 5)));
  Activate("To C");
  Activate("C to B");
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "C to B");
  // The way is now form 1, 3, 2. Going on to form 3 again cuts it back to 1, 3 instead of
  // lengthening it, so one Esc leads to form 1, where "To C" was chosen.
  Activate("C to B");
  Activate("B to C");
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "To C");

  RefuseChanges();
  // The refused link must leave no trace in the history either: the next Esc leaves the form set
  // rather than returning to form 1.
  Activate("Refused");
  EXPECT_EQ(SelectedPrompt(), "Refused");
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "Test device");
}

TEST_P(Browse, NoKeyLeadsOutOfAModalForm) {
  Open(Op(IfrOp::ModalTag) + Rows(1, 1));
  PressKeys({kEscape, Left, F10});
  EXPECT_EQ(SelectedPrompt(), "Row 1");
  EXPECT_TRUE(hotKeysRun_.empty());
}

TEST_P(Browse, ALongPageScrolls) {
  Open(Rows(1, 60));
  const size_t window = GetParam() == Geometry::Wide ? 25 : 19;
  // With a window of 19, PageDown from row 1 shows rows 20 to 38 and selects the last, 38. PageUp
  // from row 60 goes from rows 42 to 60 back to 23 to 41 and selects the first, 23. Up and Down
  // wrap at the ends.
  const std::pair<ScanCode, size_t> steps[] = {{Up, 60},
                                               {Down, 1},
                                               {PageDown, 2 * window},
                                               {Down, 2 * window + 1},
                                               {End, 60},
                                               {PageUp, 61 - 2 * window},
                                               {Home, 1},
                                               {PageDown, 2 * window}};
  for (const auto& [key, row] : steps) {
    Press(key);
    EXPECT_EQ(SelectedPrompt(), "Row " + std::to_string(row));
  }
  ExpectScreen("Scrolled");
}

TEST_P(Browse, TheScrollBarGoesWithTheRowsThatNeededIt) {
  // The checkbox lies inside the condition that it controls, so ticking it hides itself along with
  // the rows. The keys that follow then meet a page with nothing to select.
  const Ifr hidden = SuppressIf(Is(1, 1), Checkbox(Asking(u"Hide all", 0)) + Rows(1, 40));
  Open(hidden);
  EXPECT_TRUE(Shows("▼"));
  PressKeys({u'+', Down, End, PageUp, kEnter});
  EXPECT_FALSE(Shows("▼") || Shows("Row")) << ScreenText();
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "Test device");
}

TEST(ScrollThumb, TakesItsShareOfTheTrackAndStaysOnIt) {
  const FrameLayoutEntry frame{.FrameHeight = 20, .FrameTop = 3};
  // Controls of one row each, of which the window holds 19.
  const struct {
    // One row of 60 is too little to move the thumb, which stays at {0, 7}. One row of 20 does
    // move it, from {0, 18} to {1, 19}.
    size_t Total, Above;
    ScrollThumb Thumb;
  } cases[] = {
      {60, 0, {0, 7}},  {60, 1, {0, 7}},  {60, 19, {6, 13}},   {60, 41, {11, 18}},
      {20, 0, {0, 18}}, {20, 1, {1, 19}}, {200, 100, {9, 12}}, {1000, 981, {16, 18}},
  };
  for (const auto& [total, above, thumb] : cases) {
    // Rows count from 0, so 60 rows with 41 above show 41 to 59 and leave 60 - 41 - 19 = 0 below.
    const ScrollPosition position{total, above, above + 18, total - above - 19, above == 0};
    EXPECT_EQ(PlaceScrollThumb(frame, position), thumb) << above << " of " << total;
  }
}

TEST_P(Browse, APageThatCannotBeShownLeavesTheLaterOnesTheirIds) {
  uint16_t lost = 0;
  // The hook runs during Start, once the page list exists, and takes away the first tab page's
  // handle so that no page can be made from it.
  beforePages_ = [&] {
    lost = ListTabPages().front();
    gPageList[lost]->Handle = nullptr;
  };
  Start();
  EXPECT_EQ(gUiApplication->Page(lost), nullptr);
  OpenTab("Advanced");
  Activate("Power Management");
  // Without a current page behind the gap, the comparison of ids below would prove nothing.
  ASSERT_GT(gUiApplication->CurrentPageId(), lost);
  const UiControl* selected = gUiApplication->CurrentPage()->SelectedControl();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Record().PageId, gUiApplication->CurrentPageId());
  Press(kEscape);
  EXPECT_EQ(SelectedPrompt(), "Power Management");
}

TEST_P(Browse, TheRootPageShowsTheExitLabelsWhichDoNothing) {
  // Borrows the last page's handle, since the root page is not otherwise put on the screen here.
  beforePages_ = [] { gPageList[kRootPageId]->Handle = gPageList.back()->Handle; };
  Start();
  gUiApplication->ShowTab(kRootPageId);
  EXPECT_EQ(gUiApplication->RedrawMode, UiRedrawMode::BetweenTabs);
  // The redraw requested by ShowTab happens only as time passes, and the prompts can be read after
  // it.
  RunFor(200ms);
  EXPECT_EQ(gUiApplication->RedrawMode, UiRedrawMode::None);
  const std::string before = ScreenText();
  for (const char* label :
       {"Load Fail-Safe Defaults", "Load Optimized Defaults", "Save & Exit Setup",
        "Exit Without Saving", "Save & reset", "Reset Without Saving"}) {
    EXPECT_EQ(SelectedPrompt(), label);
    PressKeys({kEnter, Down});
  }
  // On the Boot tab, this line leads to saving and leaving. Here it must change nothing.
  ClickKeyHelp(7);
  EXPECT_EQ(ScreenText(), before);
}

TEST_P(Browse, AFormSetMayGoWhileAHotKeysDialogIsOpen) {
  Open(Rows(1, 1));
  // Removes the form set from inside the hot key's handler and applies the notice at once, so the
  // page that was open is gone when the handler returns.
  duringHotKey_ = [this] {
    ASSERT_OK(driver_.Remove());
    ApplyHiiNotifications();
  };
  Press(F10);
  EXPECT_TRUE(Shows("CPU Configuration") && !Shows("Test device")) << ScreenText();
}

TEST_P(Browse, ALongHelpTextScrolls) {
  std::u16string help;
  for (int line = 1; line <= 14; ++line) help += Format(u"Help %02d\n", line);
  const StringId prompt = driver_.Text(u"Explained");
  Open(Op(IfrOp::Checkbox, prompt, driver_.Text(help), uint16_t{1}, kBufferStore, uint16_t{0},
          uint8_t{0}, uint8_t{0}) +
       Rows(1, 1));
  EXPECT_TRUE(Shows("Help 01") && Shows("▼") && !Shows("Help 14"));
  // Each `m` scrolls the help down, and eight are enough to reach its end. Moving the selection
  // away and back starts the help from the top, for which the extra row is needed.
  Type(u"mmmmmmmm");
  EXPECT_TRUE(!Shows("Help 01") && Shows("▲") && !Shows("▼") && Shows("Help 14"));
  PressKeys({Down, Up});
  EXPECT_TRUE(Shows("Help 01"));
}

TEST_P(Browse, HotKeysAndExitActionsReachTheirHandlers) {
  Start();
  OpenTab("Boot");
  const std::vector keys{F3, F9, F12, F10, F2, F5, F1, Escape, F11};
  for (const ScanCode key : keys) Press(key);
  // Neither F4 nor F10 with Control may add an entry to the handlers' list, which must equal
  // `keys` exactly.
  PressKeys({F4, {F10, efi::kLeftControl}});
  // An open list keeps them.
  PressKeys({kEnter, F10, Right, kEscape});
  EXPECT_EQ(hotKeysRun_, keys);
  EXPECT_EQ(SelectedTab(), "Boot");

  OpenTab("Exit");
  Activate("Save Changes and Exit");
  Activate("Load Optimized Defaults");
  EXPECT_EQ(exitActionsRun_, (Order{1, 5}));
}

TEST_P(Browse, TheKeyHelpCanBeClicked) {
  Start();
  OpenTab("Boot");
  ClickKeyHelp(4);
  ExpectScreen("GeneralHelp");
  Press(kEnter);
  for (const size_t line : {5, 6}) {
    // Moves the value off [Enabled] first, so that the dialog of each line has something to
    // restore.
    Press(u'+');
    ASSERT_EQ(SelectedValue(), "[Native Resolution]");
    ClickKeyHelp(line);
    Press(kEnter);
    EXPECT_EQ(SelectedValue(), "[Enabled]") << line;
  }
  Activate("Legacy Compatibility");
  ClickKeyHelp(8);
  EXPECT_TRUE(Shows("Boot Logo"));
  Click(5, 5, ClickType::RightClick);
  Press(kEscape);
  ASSERT_NE(gUiApplication, nullptr);
  ClickKeyHelp(7);
  Press(kEnter);
  EXPECT_TRUE(gSetupValuesSaved);
  EXPECT_EQ(gUiApplication, nullptr);
}

TEST_P(Browse, ABootOverrideRunsItsProgramAndThePageComesBack) {
  bool ran = false;
  const AttachedVolume stick = AttachVolume("stick");
  WriteHostFile(stick.Folder / "tool.efi", HostImage("tool", [&](efi::Handle) {
                  ran = true;
                  return Status::Success;
                }));
  Start([&] {
    // The stored option names the file on the stick by its full device path, and the order makes
    // it a boot choice.
    StoreOption(1, kActive, FileNode(u"\\tool.efi", DevicePathOf(stick.Handle)));
    StoreOrder({1});
  });
  OpenTab("Boot");
  Select("Option 1 (64MB)");
  const std::string before = ScreenText();
  Press(kEnter);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ScreenText(), before);
}

TEST_P(Browse, PagesFollowAFormSetThatChangesAndGoes) {
  const Ifr first = Rows(1, 1);
  const Ifr second = Rows(2, 3);
  Open(first);
  ASSERT_OK(driver_.Update(Form(1, second, driver_.Title)));
  // The browser notices a changed or removed form set only while time runs.
  RunFor(500ms);
  EXPECT_TRUE(Shows("Row 3") && !Shows("Row 1")) << ScreenText();
  ASSERT_OK(driver_.Remove());
  RunFor(500ms);
  EXPECT_TRUE(Shows("CPU Configuration") && !Shows("Test device")) << ScreenText();
}

TEST_P(Browse, AQuestionWhoseGroupADriverSignalsShowsItsNewValue) {
  constexpr Guid kCounterGroup = "2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E02"_guid;
  driver_.OnCallback = [&](const FormSetDriver::Call& call) {
    if (call.QuestionId != 2 || call.Action != efi::BrowserAction::Changed)
      return Status::Unsupported;
    // Changes the stored value behind the browser's back. The signal is what makes it read the
    // question again, and 0 becomes 1 on the screen.
    ++driver_.Stored[0];
    return SignalEventGroup(kCounterGroup);
  };
  Open(Numeric(Asking(u"Counter", 0), Op(IfrOp::RefreshId, kCounterGroup)) +
       Action(2, driver_.Text(u"Count")));
  Activate("Count");
  RunFor(500ms);
  Select("Counter");
  EXPECT_EQ(SelectedValue(), "1");
}

TEST_P(Browse, ADriverCanAskToLeaveItsFormOrSetup) {
  Open(Action(1, driver_.Text(u"Leave")));
  auto request = efi::BrowserActionRequest::FormDiscardExit;
  // Captures `request` by reference, so the same callback asks for a reset once the variable
  // changes.
  driver_.OnCallback = [&](const FormSetDriver::Call& call) {
    if (call.Action == efi::BrowserAction::Changed) call.Request = request;
    return Status::Success;
  };
  Press(kEnter);
  EXPECT_EQ(SelectedPrompt(), "Test device");
  request = efi::BrowserActionRequest::Reset;
  // The first Enter opens the form again, the second runs the action, and Esc declines the reset.
  // The next pair runs the action again and accepts.
  PressKeys({kEnter, kEnter, kEscape});
  EXPECT_FALSE(gResetAfterSetup);
  PressKeys({kEnter, kEnter});
  EXPECT_TRUE(gResetAfterSetup);
  EXPECT_EQ(gUiApplication, nullptr);
}

TEST_P(Browse, RandomKeysNeitherCrashNorHang) {
  mayExit_ = false;
  Start(StoreTwoOptions);
  // Repeated entries make a key likelier: Down has 4 chances in 30, Enter 3.
  const Keystroke keys[] = {Up,      Down,     Down,       Down, Down,   Left,   Right,  Right,
                            PageUp,  PageDown, Home,       End,  kEnter, kEnter, kEnter, kEscape,
                            kEscape, kTab,     kBackspace, u'+', u'-',   u'0',   u'1',   u'9',
                            u'a',    u'm',     u'k',       u' ', u'é',   F1};
  // The seed is the screen's width, so a failure repeats with the same keys.
  std::mt19937 random(static_cast<uint32_t>(TextColumns));
  for (int presses = 0; presses < 3000; ++presses) {
    Press(keys[random() % std::size(keys)]);
    // A key still in the queue means that setup has stopped reading input.
    ASSERT_EQ(QueuedKeyCount(), 0U) << "after " << presses << " keys:\n" << ScreenText();
  }
}

}  // namespace
}  // namespace qorv::test
