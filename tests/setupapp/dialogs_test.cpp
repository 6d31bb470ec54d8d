// The dialogs, as other firmware reaches them while setup runs.
#include "engine/post/post_manager.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "generated/string_ids.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/edit_box_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/main_screen/main_screen.h"
#include "tests/setupapp/pointer_support.h"

namespace qorv::test {
namespace {

// The box is still open when this returns, and its answer arrives with later keys. The choice is
// therefore captured by reference and must outlive the box, while the message pointer and the type
// are copied. Starting from kNoChoice lets a test tell an open question from an answered one.
void OpenBox(const char16_t* message, MessageBoxType type, uint8_t& choice) {
  choice = kNoChoice;
  CallInSetup([=, &choice] {
    EXPECT_OK(gPostManager.OpenPostMessageBox(u"Title", message, type, &choice));
  });
}

TEST(MessageBox, AnswersByItsButtonsAndReturnsTheFocus) {
  const struct {
    MessageBoxType Type;
    Texts Buttons;
    // Pressed in order once the box is open. The F10 in the first case must do nothing, so that
    // the Enter after it still answers the box.
    std::vector<Keystroke> Keys;
    uint8_t Choice;
  } cases[] = {
      {MessageBoxType::Ok, {"Ok"}, {ScanCode::F10, kEnter}, kChoiceYes},
      {MessageBoxType::OkCancel, {"Ok", "Cancel"}, {ScanCode::Right, kEnter}, kChoiceNo},
      {MessageBoxType::YesNo, {"Yes", "No"}, {kEnter}, kChoiceYes},
      {MessageBoxType::YesNo, {"Yes", "No"}, {kEscape}, kChoiceNo},
  };
  BootIntoSetup();
  // A row other than the one focused on arrival, so that a focus merely reset to the start would
  // be noticed.
  FocusRow("Asset Tag");
  for (const auto& box : cases) {
    uint8_t choice;
    OpenBox(u"Message", box.Type, choice);
    EXPECT_EQ(ScreenTexts(TextRole::Button), box.Buttons);
    for (const Keystroke key : box.Keys) Press(key);
    EXPECT_EQ(choice, box.Choice);
    EXPECT_EQ(FocusedRow(), "Asset Tag");
  }
}

TEST(MessageBox, ClosingAnInnerBoxLeavesTheOuterQuestionOpen) {
  BootIntoSetup();
  uint8_t outer, inner;
  OpenBox(u"Erase?", MessageBoxType::YesNo, outer);
  // Moves the outer box to No before the inner one opens. The last Enter then shows that the outer
  // box has kept this focus: it answers No, not the Yes it started on.
  Press(ScanCode::Right);
  OpenBox(u"Saved", MessageBoxType::Ok, inner);
  Press(kEnter);
  EXPECT_EQ(inner, kChoiceYes);
  EXPECT_EQ(outer, kNoChoice);
  EXPECT_TRUE(Shows("Erase?"));
  Press(kEnter);
  EXPECT_EQ(outer, kChoiceNo);
}

TEST(MessageBox, GrowsWithItsMessage) {
  BootIntoSetup();
  uint8_t choice;
  OpenBox(u"One\nTwo\nThree\nFour\nFive\nSix\nSeven", MessageBoxType::YesNo, choice);
  // Seven lines have to push the buttons down: the gap from the title must exceed 160, where the
  // tests below hold short messages under 120.
  EXPECT_GT(PlaceOf("Yes", TextRole::Button).Y - PlaceOf("Title").Y, 160);
  EXPECT_THAT(TextFaults(), IsEmpty());
  SaveScreenshot("message_box_long");
}

// The boxes that say one thing are no taller than that needs.
class MessageBoxIn : public testing::TestWithParam<size_t> {};

TEST_P(MessageBoxIn, FitsItsMessage) {
  const StringId messages[] = {StringId::ReadingFailed,       StringId::PathTooLong,
                               StringId::UpdateSucceeded,     StringId::UsbFormatUnsupported,
                               StringId::NoValidFile,         StringId::OcProfileNeedsUsbDrive,
                               StringId::LoadProfileQuestion, StringId::LeaveSecureEraseQuestion};
  BootIntoSetup();
  // The row is found by its English label, so setup has to start in English. After the choice the
  // texts are looked up through SetupText, which follows the new language.
  Choose("System Language", Utf8(LanguageTable.at(GetParam()).Name));
  for (const StringId message : messages) {
    CallInSetup(
        [message] { ShowMessageBoxIds(StringId::ErrorTitle, message, MessageBoxType::Ok); });
    const std::string text = Utf8(SetupText(message));
    // The distance from the title down to the button stands for the height of the box, since the
    // message lies between them.
    const int gap = PlaceOf(Utf8(SetupText(StringId::Ok)), TextRole::Button).Y -
                    PlaceOf(Utf8(SetupText(StringId::ErrorTitle))).Y;
    EXPECT_LT(gap, 120) << text;
    EXPECT_THAT(TextFaults(), IsEmpty()) << text;
    // One picture for each language is enough, so just the first message gets one.
    if (message == messages[0]) SaveScreenshot(LanguageTable[GetParam()].Code + "_message_box");
    Press(kEnter);
  }
}

// The range leaves out its end, so the tests take indexes 0 to 8 of the language table.
INSTANTIATE_TEST_SUITE_P(NineLanguages, MessageBoxIn, testing::Range<size_t>(0, 9));

// The popup that asks the questions of setup is as tall as its message: a question of one line and
// the longest text that it shows.
class ConfirmPopupIn : public testing::TestWithParam<size_t> {};

TEST_P(ConfirmPopupIn, FitsItsMessage) {
  const struct {
    PopupTextRecord Texts;
    // The largest gap allowed between the title and Ok. The help on the hot keys has many lines
    // and gets 300.
    int MostGap;
  } questions[] = {
      {{StringId::LoadOptimizedDefaultsTitle, StringId::LoadOptimizedDefaultsQuestion}, 120},
      {{StringId::ErrorTitle, StringId::InvalidPassword}, 120},
      {{StringId::HotKeyHelpTitle, StringId::HotKeyHelpText}, 300},
  };
  BootIntoSetup();
  Choose("System Language", Utf8(LanguageTable.at(GetParam()).Name));
  for (const auto& question : questions) {
    // The popup outlives this call, but the array of questions outlives the popup, so a reference
    // will do.
    CallInSetup([&question] { ShowConfirmPopup(question.Texts, POPUP_INFO); });
    const std::string message = Utf8(SetupText(question.Texts.Message));
    const auto seen = FindText(message);
    // Stops the test here, because the bounds are read through this result below.
    ASSERT_TRUE(seen) << message;
    const kit::Point ok = PlaceOf(Utf8(SetupText(StringId::Ok)), TextRole::Button);
    EXPECT_LT(ok.Y - PlaceOf(Utf8(SetupText(question.Texts.Title))).Y, question.MostGap) << message;
    // A low box must not be had by letting the button cover the message.
    EXPECT_GT(ok.Y, seen->Bounds.Bottom) << message;
    EXPECT_THAT(TextFaults(), IsEmpty()) << message;
    Press(kEscape);
  }
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, ConfirmPopupIn, testing::Range<size_t>(0, 9));

TEST(SelectionMenu, GivesTheCallersIndexOfTheChosenItem) {
  BootIntoSetup();
  // The first item is omitted and the second hidden, yet both count in the index that is returned:
  // the first visible row, Yes, answers 2 and No answers 3.
  std::vector<UiPopupListItem> items = {{.Text = UiPopupListItem::kOmitted},
                                        {.Text = StringId::Enabled, .State = MenuItemState::Hidden},
                                        {.Text = StringId::Yes},
                                        {.Text = StringId::No}};
  Status status{};
  uint16_t choice = 0;
  // Status and choice are written when the menu is answered, after this has returned, so they are
  // captured by reference and the count by value.
  const auto open = [&](uint16_t count) {
    CallInSetup([&, count] {
      status = gPostManager.OpenPostMenu(nullptr, StringId::SelectFileSystem, StringId::FaqText,
                                         items.data(), count, &choice);
    });
  };

  open(4);
  EXPECT_THAT(ScreenTexts(TextRole::ListRow), ElementsAre("Yes", "No"));
  SaveScreenshot("selection");
  Press(kEnter);
  EXPECT_EQ(std::pair(status, choice), std::pair(Status::Success, uint16_t{2}));

  open(4);
  Press(ScanCode::Down);
  Answer("Ok");
  EXPECT_EQ(std::pair(status, choice), std::pair(Status::Success, uint16_t{3}));

  open(4);
  Press(kEscape);
  EXPECT_EQ(status, Status::Unsupported);

  // The first two items are the ones not shown, so no row is left and a message takes the menu's
  // place.
  open(2);
  EXPECT_TRUE(Shows("No Valid File Available in the Selected File System"));
}

TEST(ProgressBox, ReturnsToItsCallerAtEveryStep) {
  BootIntoSetup();
  void* box = nullptr;
  // Called directly and not through CallInSetup, since no step waits for an answer. The pointer
  // filled by Open is what ties the Update and the Close to the same box.
  const auto step = [&box](ProgressBoxAction action, uint64_t percent) {
    return gPostManager.OpenPostProgressBox(action, u"Erasing", u"Drive 1", nullptr, percent, &box,
                                            nullptr);
  };
  EXPECT_OK(step(ProgressBoxAction::Open, 0));
  EXPECT_THAT(ScreenTexts(), ElementsAre("Erasing", "Drive 1"));
  EXPECT_OK(step(ProgressBoxAction::Update, 60));
  EXPECT_TRUE(Shows("Progress: 60%"));
  SaveScreenshot("progress");
  EXPECT_OK(step(ProgressBoxAction::Close, 0));
  EXPECT_EQ(FocusedRow(), "System Language");
}

TEST(EditBox, StaysInsideTheBufferAndCancelLeavesItAlone) {
  BootIntoSetup();
  // Five characters of room hold four and the terminator.
  std::vector<char16_t> buffer = {u'a', u'b', 0, 0, 0};
  const auto open = [&] {
    CallInSetup([&] { OpenEditBoxPopup(nullptr, kNoString, kNoString, buffer); });
  };

  open();
  Type(u"x");
  SaveScreenshot("edit_box");
  Answer("Cancel");
  EXPECT_EQ(Utf8(buffer.data()), "ab");

  // The cancelled x is gone, so typing goes on after "ab". Of "cdefg" the c and d fit; the rest is
  // dropped and the buffer stays terminated.
  open();
  Type(u"cdefg");
  Answer("Ok");
  EXPECT_EQ(Utf8(buffer.data()), "abcd");
  EXPECT_TRUE(IsMainScreenShown());
}

}  // namespace
}  // namespace qorv::test
