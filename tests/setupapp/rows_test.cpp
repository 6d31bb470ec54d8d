/*
 * Exercises the rows of the form pages: how one answer changes its dependants, how numbers and
 * dates are edited and refused, and how lists and help texts scroll. Questions come from the
 * board's own forms, or from a FormSetDriver installed before the boot when a test needs special
 * prompts, help or callbacks. CutRows and LookAtHelp compare the drawn bounds with the visible
 * part, which lets the scrolling tests check for lines or rows that are cut at an edge. The
 * parameterised tests repeat this in languages whose texts take other heights.
 */
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/text_label.h"
#include "platform/event.h"
#include "platform/services.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/rows/dynamic_lists.h"
#include "tests/probes/screen_reader/seen_text.h"
#include "tests/setupapp/pointer_support.h"
#include "tests/setupapp/setup_test_support.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

// Has the signature of SetTime, so that it can take its place in the runtime services table.
Status EFIAPI RefuseTime(const efi::Time*) { return Status::DeviceError; }

TEST(Rows, AChangeGraysAndHidesItsDependantsAtOnce) {
  BootIntoSetup();
  OpenTab("Tuning");
  EXPECT_TRUE(IsGrayed("Base Clock (MHz)"));
  EXPECT_FALSE(Shows("Power Limit (W)"));

  Choose("Tuning Mode", "Manual");
  EXPECT_FALSE(IsGrayed("Base Clock (MHz)"));
  Choose("Memory Profile", "Manual");
  EXPECT_EQ(ValueOf("Memory Frequency"), "DDR4-2133");
  Activate("Limit Processor Power");
  EXPECT_EQ(ValueOf("Power Limit (W)"), "95");
  FocusRow("Spread Spectrum");
  Settle();
  // Focusing the row has to scroll the page, since the rows that have just appeared push it down.
  EXPECT_TRUE(FindText("Spread Spectrum")->InView);
  SaveScreenshot("tuning_scrolled");

  // The chosen profile is no longer an option, so it falls back to its default.
  Choose("Tuning Mode", "Auto");
  EXPECT_EQ(ValueOf("Memory Profile"), "Standard");
  EXPECT_FALSE(Shows("Memory Frequency"));
}

TEST(Rows, NumbersKeepTheirWidthSignAndRange) {
  BootIntoSetup();
  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
  FocusRow("Core Voltage Offset (mV)");
  // Each minus is one step of 5 down from 0, and crossing zero has to keep the sign.
  PressKeys({u'-', u'-'});
  EXPECT_EQ(ValueOf("Core Voltage Offset (mV)"), "-10");
  // The range stands on the last line of the help text.
  EXPECT_THAT(ScreenTexts(), Contains(testing::EndsWith("\n[-300 ... 300]")));

  // One step beyond the upper limit. The warning leaves the focus on the row, and the value goes
  // back to what it was.
  EnterText("Base Clock (MHz)", "201");
  EXPECT_TRUE(Shows("Invalid Input Range"));
  Answer("Ok");
  EXPECT_EQ(FocusedRow(), "Base Clock (MHz)");
  EXPECT_EQ(ValueOf("Base Clock (MHz)"), "100");

  OpenTab("Advanced");
  Activate("Onboard Devices");
  FocusRow("I/O Address");
  Type(u"2f8");  // Not committed: the review takes it all the same.
  Press(ScanCode::F10);
  // The review lists old and new values, also for a row that is still being edited and lies on
  // another page than the first two.
  EXPECT_THAT(ScreenTexts(TextRole::ListRow),
              ElementsAre("Tuning Mode [Auto]->[Manual]", "Core Voltage Offset (mV) [0]->[-10]",
                          "I/O Address [3f8]->[2f8]"));
}

// Stores 7, which is not among the options, and expects the default once the row appears. The
// value has to be written as two bytes: 2133 is 0x0855, and writing just the low byte would leave
// 85.
TEST(Rows, AValueThatIsNoOptionIsRepairedAtFullWidth) {
  BootIntoSetup();
  ASSERT_OK(
      SetVariableBytes(VariableIndex::Setup, SetupLayout::kMemoryFrequency, BytesOf(uint16_t{7})));
  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
  Choose("Memory Profile", "Manual");
  EXPECT_EQ(GetVariableValue<uint16_t>(VariableIndex::Setup, SetupLayout::kMemoryFrequency), 2133);
}

TEST(Rows, TheDateRowSetsTheClock) {
  BootIntoSetup();
  efi::Time before{}, after{};
  ASSERT_OK(gRuntimeServices->GetTime(&before, nullptr));
  Activate("System Date");
  // Left reaches the year from the field where the editor starts, and Up adds one to it.
  PressKeys({ScanCode::Left, ScanCode::Up});
  SaveScreenshot("date_editor");
  Press(kEnter);
  ASSERT_OK(gRuntimeServices->GetTime(&after, nullptr));
  EXPECT_EQ(after.Year, before.Year + 1);
  // Setting the date must carry the time of day over unchanged.
  EXPECT_EQ(after.Hour, before.Hour);
}

TEST(Rows, ADateThatTheClockRefusesIsReportedAndForgotten) {
  BootIntoSetup();
  const std::string date = ValueOf("System Date");
  // Puts the refusal in place and keeps the real function for the second half of the test.
  const auto setTime = std::exchange(gRuntimeServices->SetTime, RefuseTime);
  Activate("System Date");
  PressKeys({ScanCode::Left, ScanCode::Up, kEnter});
  EXPECT_TRUE(Shows("ERROR"));
  Answer("Ok");
  EXPECT_EQ(ValueOf("System Date"), date);

  // The editor starts from the clock again, not from what was refused.
  gRuntimeServices->SetTime = setTime;
  Activate("System Date");
  // Enter without an edit commits what the editor started with. Had the refused year been kept,
  // the date would now be a year ahead.
  Press(kEnter);
  EXPECT_EQ(ValueOf("System Date"), date);
}

// Activating Count runs the driver's callback, which raises the stored counter and signals the
// event group. The Counter question names that group in its refresh opcode, so its row has to read
// the value again although nobody has touched it.
TEST(Rows, AQuestionWhoseGroupADriverSignalsShowsItsNewValue) {
  using namespace ifr;
  constexpr Guid kCardGuid = "2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E01"_guid;
  constexpr Guid kCounterGroup = "2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E02"_guid;
  constexpr uint16_t kCounter = 1, kCount = 2;
  FormSetDriver card(kCardGuid, u"Test card");
  const Ifr counter = Numeric({kCounter, 0, 0, kBufferStore, card.Text(u"Counter")},
                              Op(IfrOp::RefreshId, kCounterGroup));
  const Ifr count = Action(kCount, card.Text(u"Count"));
  card.OnCallback = [&](const FormSetDriver::Call& call) {
    // Other questions and other actions are left to the browser, so one activation counts once.
    if (call.QuestionId != kCount || call.Action != efi::BrowserAction::Changed)
      return Status::Unsupported;
    // Stored before the signal, since the signal is what makes the row read the value.
    ++card.Stored[0];
    return SignalEventGroup(kCounterGroup);
  };
  ASSERT_OK(card.Install(Form(1, counter + count)));

  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Test card");
  Activate("Count");
  Settle();
  EXPECT_EQ(ValueOf("Counter"), "1");
}

// A row whose prompt wraps shows whole when the keys bring it into view, and not only the line of
// its value.
TEST(Rows, AWrappedPromptComesIntoViewWhole) {
  using namespace ifr;
  constexpr Guid kCardGuid = "2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E21"_guid;
  FormSetDriver card(kCardGuid, u"Test card");
  Ifr switches;
  // Sixteen rows of one line, Switch A to Switch P, push the wrapped seventeenth below the visible
  // part of the page.
  for (uint16_t id = 1; id <= 16; ++id) {
    switches +=
        Checkbox({id, id, 0, kBufferStore, card.Text(u"Switch " + std::u16string(1, u'@' + id))});
  }
  const std::string wrapped =
      "A switch whose prompt is long enough to wrap onto a second line of its row, and then some";
  switches += Checkbox({17, 17, 0, kBufferStore, card.Text(Utf16(wrapped))});
  ASSERT_OK(card.Install(Form(1, switches)));
  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Test card");
  FocusRow(wrapped);
  Settle();
  EXPECT_TRUE(FindText(wrapped)->InView);
  EXPECT_THAT(TextFaults(), IsEmpty());
}

// The first texts of the rows that the current page's list shows only in part.
Texts CutRows() {
  Settle();
  Texts cut;
  GuiNodeRecord& holder = *FindNodeByLayoutId(*gCurrentFormPage, LayoutId::RowsHolder);
  for (const NodePtr& row : holder.Children) {
    const kit::Rect shown = VisiblePartOf(*row->Element);
    // Rows that are hidden, scrolled out completely or shown completely are passed over. What
    // remains is cut at an edge.
    if (!row->Element->GetVisible() || shown.IsEmpty() || shown == row->Element->GetBounds())
      continue;
    const std::vector<SeenText> texts = ReadScreen(*row);
    cut.push_back(texts.empty() ? "a row without text" : Utf8(texts.front().Text));
  }
  return cut;
}

// A page list shows only whole rows, whatever brought it where it is, in any language.
class PageListIn : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// Opens a page of 34 rows with mixed heights, moves through it by keys and looks for cut rows
// after each press. Scrolling by a fixed row height would pass on a uniform list and fail at the
// wrapped rows.
TEST_P(PageListIn, ShowsOnlyWholeRows) {
  using namespace ifr;
  FormSetDriver card("2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E31"_guid, u"Test card");
  const std::u16string wrapped =
      u": a switch whose prompt is long enough to wrap onto a second line of its row, and more";
  Ifr switches;
  for (uint16_t id = 1; id <= 34; ++id) {
    // Rows of two lines after the tenth row, in the middle and at the end.
    const bool wraps = id == 11 || id == 23 || id == 34;
    const std::u16string prompt = u"Switch " + Utf16(std::to_string(id)) + (wraps ? wrapped : u"");
    switches += Checkbox({id, id, 0, kBufferStore, card.Text(prompt)});
  }
  ASSERT_OK(card.Install(Form(1, switches)));
  const auto [language, other] = GetParam();
  BootIntoSetup();
  Choose("System Language", language);
  // The fourth tab is Advanced. It is taken by position, because its caption depends on the
  // language.
  ASSERT_NO_FATAL_FAILURE(OpenTab(ScreenTexts(TextRole::Tab)[3]));
  Activate("Test card");
  EXPECT_THAT(CutRows(), IsEmpty()) << "when the page opens";
  SaveScreenshot(std::string("page_list_open_") + language);

  // The 40 presses outnumber the 34 rows, so both directions run past an end of the list. The
  // later steps mix page and line moves, so that paging also starts from positions a page move
  // alone would not reach.
  const std::pair<Keystroke, int> keys[] = {
      {ScanCode::Down, 40},    {ScanCode::Up, 40},  {ScanCode::PageDown, 4}, {ScanCode::PageUp, 4},
      {ScanCode::End, 1},      {ScanCode::Home, 1}, {ScanCode::PageDown, 1}, {ScanCode::Down, 3},
      {ScanCode::PageDown, 1}, {ScanCode::Up, 12},
  };
  for (size_t step = 0; step < std::size(keys); ++step) {
    for (int press = 1; press <= keys[step].second; ++press) {
      Press(keys[step].first);
      // Stops at the first cut row, because the step and press in the message lose their meaning
      // once the list is off.
      ASSERT_THAT(CutRows(), IsEmpty()) << "at step " << step << ", press " << press;
      const std::string focused = FocusedRow();  // None on the title row.
      ASSERT_TRUE(focused.empty() || FindText(focused)->InView) << focused;
    }
  }
  SaveScreenshot(std::string("page_list_scrolled_") + language);

  // The language changes under the page, whose rows take other heights.
  PressKeys({kTab, ScanCode::Right, kEnter});
  ChooseRow(other);
  EXPECT_THAT(CutRows(), IsEmpty()) << "after the language has changed";
  SaveScreenshot(std::string("page_list_other_language_") + language);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, PageListIn,
                         testing::Values(std::pair("English", "日本語"),
                                         std::pair("日本語", "English")));

// The lines of the help text that its area shows only in part, and whether the last one is shown.
struct HelpLines {
  int Cut = 0;
  bool LastShown = false;
};

// Works out where each line of the help is drawn and compares it with the part of the text that is
// visible. Nothing is scrolled, so a test can call it between key presses.
HelpLines LookAtHelp() {
  Settle();
  const GuiNodeRecord& node = *FindNodeByLayoutId(*gMainScreen, LayoutId::HelpLine);
  // The cast relies on the help line's control being a CTextLabel.
  CTextView& view = static_cast<CTextLabel*>(node.Control)->TextView();
  const kit::Rect visible = VisiblePartOf(*node.Element);
  const int lines = view.GetLayout().CountLines();
  // The height of no lines is the padding alone, so the difference to one line is the distance
  // between lines. With heights of 8 and 28, for example, the lines would start 4, 24 and 44 below
  // the top.
  const int pitch = HeightOfLines(view, 1) - HeightOfLines(view, 0);
  HelpLines seen;
  for (int line = 0; line < lines; ++line) {
    const int top = node.Element->GetAbsY() + HeightOfLines(view, 0) / 2 + line * pitch;
    // One pixel wide, as just the vertical extent matters, and as high as the text itself, so that
    // a cut through the gap between lines does not count.
    const kit::Rect ink = kit::Rect::FromSize(visible.Left, top, 1, view.TextSize);
    const kit::Rect shown = visible.Intersection(ink);
    // A line wholly outside the area is scrolled away, not cut.
    if (!shown.IsEmpty() && shown != ink) ++seen.Cut;
    if (line == lines - 1) seen.LastShown = shown == ink;
  }
  return seen;
}

// A driver's help text that is longer than the help area shows whole lines, and K and M scroll it.
class LongHelpIn : public testing::TestWithParam<const char*> {};

TEST_P(LongHelpIn, ShowsWholeLinesAndScrolls) {
  using namespace ifr;
  constexpr Guid kCardGuid = "2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E11"_guid;
  FormSetDriver card(kCardGuid, u"Test card");
  std::u16string help;
  // Long enough to overflow the help area, which the check before the first key press confirms.
  for (int sentence = 0; sentence < 30; ++sentence) help += u"This help needs many lines. ";
  ASSERT_OK(card.Install(Form(1, Checkbox({1, 0, 0, kBufferStore, card.Text(help + u"End.")}))));
  BootIntoSetup();
  Choose("System Language", GetParam());
  ASSERT_NO_FATAL_FAILURE(OpenTab(ScreenTexts(TextRole::Tab)[3]));
  Activate("Test card");
  EXPECT_EQ(LookAtHelp().Cut, 0);
  EXPECT_FALSE(LookAtHelp().LastShown);

  // The limit of 20 presses makes a help text that doesn't scroll fail below instead of looping
  // forever.
  for (int line = 0; line < 20 && !LookAtHelp().LastShown; ++line) Press(u'm');
  EXPECT_TRUE(LookAtHelp().LastShown);
  EXPECT_EQ(LookAtHelp().Cut, 0);
  Press(u'k');
  // One step back has to hide the last line again, and still without cutting one.
  EXPECT_FALSE(LookAtHelp().LastShown);
  EXPECT_EQ(LookAtHelp().Cut, 0);
}

// K and M go on from the lines that the pointer has scrolled into view, and K and M typed into a
// field are the field's.
TEST(Rows, KeysScrollTheHelpOnFromWhereThePointerLeftIt) {
  using namespace ifr;
  Hand hand;
  FormSetDriver card("2C9E0B4D-6A71-4E38-9F52-A4C1D83B6E13"_guid, u"Test card");
  std::u16string help;
  for (int sentence = 0; sentence < 30; ++sentence) help += u"This help needs many lines. ";
  ASSERT_OK(card.Install(Form(1, Checkbox({1, 0, 0, kBufferStore, card.Text(help + u"End.")}) +
                                     String({2, 1, 0, kBufferStore, card.Text(u"Name")}, 20))));
  BootIntoSetup();
  ASSERT_NO_FATAL_FAILURE(OpenTab(ScreenTexts(TextRole::Tab)[3]));
  Activate("Test card");
  const CElement& text = *FindNodeByLayoutId(*gMainScreen, LayoutId::HelpLine)->Element;
  // Scrolling moves the whole text element, so its top edge tells how far the help has been
  // scrolled.
  const auto top = [&text] {
    Settle();
    return text.GetAbsY();
  };
  const int first = top();
  Press(u'm');
  // One M moves the text up by one step, which is measured here instead of assumed. K has to undo
  // it exactly.
  const int pitch = first - top();
  Press(u'k');
  ASSERT_EQ(top(), first);
  ASSERT_GT(pitch, 0);

  const kit::Rect area = VisiblePartOf(text);
  // Starts two pixels above the lower edge, so that the drag begins inside the help area.
  const int x = area.Left + area.Width() / 2, bottom = area.Top + area.Height() - 2;
  hand.Drag({x, bottom}, {x, bottom - 2 * pitch});
  const int dragged = top();
  ASSERT_LT(dragged, first);
  Press(u'k');
  // After a drag of two steps, K has to go back by less than the whole way. If the keys kept a
  // position of their own, still at the start, K would jump to the first line.
  EXPECT_GT(top(), dragged);
  EXPECT_LT(top(), first);
  EXPECT_EQ(LookAtHelp().Cut, 0);

  // The word starts with a K. Taken as a scroll key, it would be missing from the field.
  EnterText("Name", "kitchen");
  EXPECT_EQ(ValueOf("Name"), "kitchen");
}

INSTANTIATE_TEST_SUITE_P(EnglishAndRussian, LongHelpIn, testing::Values("English", "Русский"));

TEST(Rows, OnlyTheFirstIntegerDirectiveOfATemplateIsReplaced) {
  // The number is 12 throughout. Width and base of the directive are kept, so %03d gives 012 and
  // %x gives c. A %s before it and whatever follows the first integer directive stay as written,
  // as does a lone percent sign at the end.
  const std::pair<const char16_t*, const char*> cases[] = {{u"Boot Option #%d", "Boot Option #12"},
                                                           {u"%03d of %d", "012 of %d"},
                                                           {u"%s %x %n", "%s c %n"},
                                                           {u"100%", "100%"},
                                                           {u"", ""}};
  for (const auto& [prompt, expected] : cases)
    EXPECT_EQ(Utf8(NumberedPrompt(prompt, 12)), expected);
}

}  // namespace
}  // namespace qorv::test
