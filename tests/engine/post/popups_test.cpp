#include "engine/boot/boot_menu.h"
#include "engine/keys/keyboard.h"
#include "engine/popups/ui_input_source.h"
#include "engine/popups/ui_message_box.h"
#include "engine/popups/ui_popup_edit.h"
#include "engine/popups/ui_popup_list.h"
#include "engine/popups/ui_subtitle_control.h"
#include "engine/post/secure_boot_violation.h"
#include "engine/post/text_boot_menu.h"
#include "engine/screen/text_console.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/efi/ifr.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

using Keys = std::vector<Keystroke>;
using enum MessageBoxType;

constexpr Keystroke kUp = ScanCode::Up, kDown = ScanCode::Down, kLeft = ScanCode::Left,
                    kRight = ScanCode::Right;
constexpr StringId kThreeButtons[] = {StringId::Yes, StringId::No, StringId::Cancel};

// On the logo screen, with the hot-key timer running.
struct Popups : testing::Test {
  Popups() {
    StartDriver();
    gBootFlowState = BOOT_FLOW_STATE_WAIT_KEYS;
  }

  // The popup has to end with the last key, and to leave the screen as it was.
  static Status Answer(const Keys& keys, const std::function<Status()>& popup) {
    const auto before = Screen().Pixels;
    Status status = Status::NotStarted;
    StartMachine([&] { status = popup(); });
    for (const Keystroke key : keys) {
      RunFor(300ms);
      EXPECT_EQ(StateOfMachine(), MachineState::Running);
      Press(key);
    }
    EXPECT_EQ(RunUntilStopped(1s), MachineState::Returned);
    EXPECT_TRUE(Screen().Pixels == before);
    EXPECT_FALSE(gEnterSetupRequest);
    return status;
  }

  static void Send(UiObject& object, const Keys& keys) {
    for (const Keystroke key : keys) {
      UiActionRecord action{UI_ACTION_KEY, {key.Key.Scan, key.Key.Character}};
      IgnoreStatus(object.HandleAction(action));
      IgnoreStatus(object.Draw());
      FlushScreenBuffer();
    }
  }

  static StringId Text(std::u16string_view text) { return AddHiiString(gSetupHiiHandle, text); }
};

TEST_F(Popups, AMessageBoxGivesTheButtonChosen) {
  const std::tuple<MessageBoxType, Keys, uint8_t> cases[] = {
      {YesNo, {kEnter}, 0},
      {YesNo, {kEscape}, 1},
      {OkCancel, {kRight, kRight, kEnter}, 1},
      {OkCancel, {kRight, kLeft, kLeft, kEnter}, 0},
      {Ok, {kRight, kEnter}, 0},
  };
  for (const auto& [type, keys, expected] : cases) {
    uint8_t choice = 9;
    EXPECT_OK(Answer(
        keys, [&, type = type] { return OpenPostMessageBox(u"Title", u"Text", type, &choice); }));
    EXPECT_EQ(choice, expected);
  }
}

TEST_F(Popups, AMessageBoxIsSizedByItsTextWithinLimits) {
  const std::tuple<std::u16string, size_t, size_t> cases[] = {
      {u"one\r\ntwo\r\nthe longest line", 20, 9},
      {std::u16string(60, u'x'), 45, 8},
      {std::u16string(5000, u'設'), 45, 30},
  };
  for (const auto& [message, width, height] : cases) {
    UiMessageBox box({kNoString, Text(message)}, YesNo);
    EXPECT_OK(box.Draw());
    EXPECT_EQ(std::pair(box.Width(), box.Height()), std::pair(width, height));
    EXPECT_TRUE(ConsoleShows(u"Yes"));
  }
}

TEST_F(Popups, HotKeysEndABoxWithoutAChoice) {
  const PostKey hotKeys[] = {{ScanCode::F1},
                             {ScanCode::None, u'y', efi::kLeftAlt | efi::kRightAlt}};
  const struct {
    MessageBoxType Type;
    uint16_t HotKeys;
    Keys Pressed;
    uint8_t Choice;
    char16_t Key;
  } cases[] = {
      {CustomButtons, 2, {kRight, kRight, kRight, kEnter}, 2, 0},
      {CustomButtons, 2, {u'y', {u'y', efi::kLeftAlt}}, 9, u'y'},
      {NoButtons, 2, {kEnter, kEscape, {u'y', efi::kRightAlt}}, 9, u'y'},
      {NoButtons, 0, {u'z'}, 9, 0},
  };
  for (const auto& test : cases) {
    uint8_t choice = 9;
    PostKey key{};
    EXPECT_OK(Answer(test.Pressed, [&] {
      return OpenPostMessageBoxEx(u"", u"Text", u"Bottom", 3, test.Type, kThreeButtons, 3, hotKeys,
                                  test.HotKeys, &choice, &key);
    }));
    EXPECT_EQ(std::pair(choice, key.UnicodeChar), std::pair(test.Choice, test.Key));
  }
}

TEST_F(Popups, BadRequestsAreRefused) {
  const auto withButtons = [](const StringId* buttons, uint16_t count) {
    return OpenPostMessageBoxEx(u"", u"", nullptr, 0, CustomButtons, buttons, count, nullptr, 0,
                                nullptr, nullptr);
  };
  EXPECT_EQ(withButtons(nullptr, 1), Status::InvalidParameter);
  EXPECT_EQ(withButtons(kThreeButtons, 0), Status::InvalidParameter);
  EXPECT_EQ(withButtons(kThreeButtons, 5), Status::Unsupported);
  EXPECT_EQ(OpenPostMessageBox(u"", u"", CustomButtons, nullptr), Status::InvalidParameter);

  char16_t text[256] = u"";
  PostTextEntryField field{StringId::Yes, 0, {}, 0, text};
  EXPECT_EQ(OpenPostTextEntryBox(gSetupHiiHandle, StringId::Ok, &field, 1, nullptr),
            Status::InvalidParameter);
  field.MaximumLength = 255;
  EXPECT_EQ(OpenPostTextEntryBox(gSetupHiiHandle, StringId::Ok, &field, 1, nullptr),
            Status::Unsupported);

  UiPopupListItem hidden{UiPopupListItem::kOmitted};
  uint16_t choice = 7;
  EXPECT_EQ(OpenPostMenu(nullptr, kNoString, kNoString, &hidden, 1, &choice), Status::Unsupported);
  gBootFlowState = BOOT_FLOW_STATE_QUIET_LOGO;
  EXPECT_EQ(OpenPostMenu(nullptr, kNoString, kNoString, &hidden, 1, &choice), Status::NotReady);
}

TEST_F(Popups, WithoutAKeyboardTheyEndWithAnError) {
  ASSERT_OK(UninstallProtocol(gSystemTable->ConsoleInHandle, *ConsoleKeyboard()));
  uint8_t button = 0;
  EXPECT_EQ(OpenPostMessageBox(u"Title", u"Text", YesNo, &button), Status::Unsupported);
  EXPECT_EQ(button, kNoChoice);
  UiPopupListItem item{StringId::Yes};
  uint16_t choice = 0;
  EXPECT_EQ(OpenPostMenu(nullptr, kNoString, kNoString, &item, 1, &choice), Status::Unsupported);
}

TEST_F(Popups, AProgressBoxFillsUpAndReportsAKeyOnce) {
  void* box = nullptr;
  auto bottom = std::make_unique<std::u16string>(u"Any key skips this");
  const std::u16string message(38, u'm');
  ASSERT_OK(OpenPostProgressBox(ProgressBoxAction::Open, u"Title", message.c_str(), bottom->c_str(),
                                0, &box, nullptr));
  bottom.reset();
  QueueKey(u'q');
  RunFor(1s);

  for (const auto& [percent, cells, character] :
       {std::tuple(50, 16, u'q'), {99, 33, 0}, {400, 40, 0}}) {
    PostKey key{};
    EXPECT_OK(OpenPostProgressBox(ProgressBoxAction::Update, nullptr, u"Later", nullptr, percent,
                                  &box, &key));
    EXPECT_EQ(std::ranges::count(gShadowScreenBuffer.Characters, u'█'), cells);
    EXPECT_EQ(key.UnicodeChar, character);
  }
  EXPECT_TRUE(ConsoleShows(u"100%") && ConsoleShows(u"Later") &&
              ConsoleShows(u"Any key skips this"));
  EXPECT_OK(
      OpenPostProgressBox(ProgressBoxAction::Close, nullptr, nullptr, nullptr, 0, &box, nullptr));
  EXPECT_FALSE(ConsoleShows(u"Later"));
  EXPECT_EQ(
      OpenPostProgressBox(ProgressBoxAction::Update, nullptr, nullptr, nullptr, 0, &box, nullptr),
      Status::Unsupported);
}

TEST_F(Popups, EachInformationBoxGoesWithItsOwnTimer) {
  const auto before = Screen().Pixels;
  efi::EventHandle timer = nullptr;
  EXPECT_OK(OpenPostInfoBox(u"Wide and short-lived box", u"1", 1, &timer));
  EXPECT_OK(OpenPostInfoBox(u"Later", u"second", 3, &timer));
  RunFor(2s);
  EXPECT_TRUE(ConsoleShows(u"│ second │"));
  EXPECT_EQ(ShownRow(15), u"│ second │");
  RunFor(2s);
  EXPECT_TRUE(Screen().Pixels == before);

  EXPECT_OK(OpenPostInfoBox(u"Stays", u"for good", 0, nullptr));
  RunFor(60s);
  EXPECT_TRUE(ConsoleShows(u"for good"));
}

TEST_F(Popups, EntryFieldsFilterAndBoundWhatIsTyped) {
  std::u16string number = u"1___", word = u"ab";
  number[1] = 0;
  PostTextEntryField fields[] = {
      {StringId::Yes, 4, TextEntryClass::Digits, false, number.data()},
      {StringId::No, 2, TextEntryClass::AskValidator, true, word.data()}};
  const auto run = [&] {
    return OpenPostTextEntryBox(gSetupHiiHandle, StringId::Ok, fields, 2,
                                [](uint16_t field, char16_t typed, const char16_t*)
                                    EFIAPI { return field == 1 && typed != u'x'; });
  };
  EXPECT_EQ(Answer({u'5', kDown, kBackspace, kEscape}, run), Status::Aborted);
  EXPECT_EQ(number.c_str() + word, u"1ab");
  EXPECT_OK(Answer(
      {u'a', u'5', kEnter, kBackspace, u'x', u'Q', u'R', kUp, u'6', ScanCode::End, kEnter}, run));
  EXPECT_EQ(number.c_str() + word, u"156aQ");
  EXPECT_EQ(CountInLog("aQ"), 0U);
}

TEST_F(Popups, AnEditBoxReportsItsTextOrPutsTheOldOneBack) {
  efi::IfrString question{.MaxSize = 3};
  question.Question.Header = {efi::IfrOp::String, sizeof question};
  question.Question.Prompt = StringId::EnterPassword;
  UiPopupEdit edit;
  edit.SetText(u"abcdef");
  edit.SetMasked(true);
  ASSERT_OK(edit.Initialize({.Handle = gSetupHiiHandle,
                             .Flags = CONTROL_FLAG_VISIBLE,
                             .Opcode = &question.Question.Header}));
  std::vector<std::u16string> reports;
  edit.SetCallback([&](const UiReport* report) {
    reports.push_back(report ? Utf16FromBytes(report->Value) : u"cancelled");
  });

  Send(edit, {kBackspace, kBackspace, kEscape, u'x', kEnter, kBackspace, u'é', u'e', kEnter});
  EXPECT_EQ(reports, (std::vector<std::u16string>{u"cancelled", u"abc", u"abe"}));
  EXPECT_TRUE(ConsoleShows(u"│*** ") && ConsoleShows(u"Enter Password"));
}

TEST_F(Popups, AMenuSkipsWhatCannotBeChosen) {
  using enum MenuItemState;
  UiPopupListItem items[] = {
      {.Text = StringId::Ok, .HotKey = {ScanCode::F1}, .State = Hidden},
      {StringId::Yes},
      {UiPopupListItem::kSeparator},
      {.Text = StringId::No, .HotKey = {ScanCode::F2}, .State = Disabled},
      {.Text = StringId::Yes, .HotKey = {ScanCode::F3}},
      {.Text = StringId::Cancel, .HotKey = {ScanCode::F4}, .State = HotKeyOnly},
  };
  const std::tuple<uint16_t, Keys, Status, uint16_t> cases[] = {
      {0, {kEnter}, Status::Success, 1},
      {1, {kDown, kEnter}, Status::Success, 4},
      {4, {kDown, kEnter}, Status::Success, 1},
      {3, {kUp, kEscape}, Status::Aborted, 4},
      {1, {ScanCode::F2, ScanCode::F3}, Status::Success, 4},
      {1, {ScanCode::F1}, Status::Success, 0},
      {1, {ScanCode::F4}, Status::Aborted, 5},
  };
  for (const auto& [first, keys, status, expected] : cases) {
    uint16_t choice = first;
    EXPECT_EQ(Answer(keys,
                     [&] {
                       return OpenPostMenu(nullptr, StringId::SelectBootDevice,
                                           StringId::BootMenuHelp, items, 6, &choice);
                     }),
              status);
    EXPECT_EQ(choice, expected);
  }

  uint16_t choice = 0;
  EXPECT_EQ(
      Answer({kDown, kUp, kEnter, kEscape},
             [&] { return OpenPostMenu(nullptr, kNoString, kNoString, items + 2, 2, &choice); }),
      Status::Aborted);
}

TEST_F(Popups, AMenuItemsCallbackCanAddAnItem) {
  UiPopupListItem items[] = {{StringId::Yes},
                             {.Text = StringId::No, .State = MenuItemState::Hidden}};
  items[0].Context = &items[1];
  items[0].Callback = [](void* item, void*, uint16_t*) EFIAPI {
    static_cast<UiPopupListItem*>(item)->State = MenuItemState::Normal;
  };
  uint16_t choice = 0;
  EXPECT_OK(Answer({kEnter, kDown, kEnter},
                   [&] { return OpenPostMenu(nullptr, kNoString, kNoString, items, 2, &choice); }));
  EXPECT_EQ(choice, 1);
}

TEST_F(Popups, ALongListScrollsWithItsSelection) {
  std::vector<StringId> options;
  for (int i = 0; i < 30; ++i) options.push_back(Text(Format(u"option %02d", i)));
  UiPopupList list;
  list.SetOptions(gSetupHiiHandle, options);
  Send(list, {ScanCode::PageDown});
  EXPECT_EQ(std::pair(list.Height(), list.Selected()), (std::pair<size_t, size_t>(21, 18)));
  EXPECT_TRUE(ConsoleShows(u"option 00 ▲") && ConsoleShows(u"option 18 ▼"));
  Send(list, {ScanCode::PageUp, kUp});
  EXPECT_TRUE(ConsoleShows(u"option 11 ▲") && ConsoleShows(u"option 29 ▼"));
}

TEST_F(Popups, TheInputSourceKeepsAKeyAndGathersTicksMeanwhile) {
  UiInputSource input;
  QueueKey(u'a');
  QueueKey(u'b');
  ASSERT_OK(input.GetAction());
  PassTime(320ms);
  ASSERT_OK(input.GetAction());
  EXPECT_EQ(input.Action().Key.UnicodeChar, u'a');
  ASSERT_OK(input.NextAction());
  EXPECT_EQ(input.Action().Ticks, 3U);
  EXPECT_EQ(input.NextAction(), Status::NotReady);
}

TEST_F(Popups, OnlyARefusedImageIsReportedAsAViolation) {
  gBootFlowState = BOOT_FLOW_STATE_BOOTING;
  ShowSecureBootViolation(Status::AccessDenied);
  StartMachine([] { ShowSecureBootViolationEx(Status::AccessDenied); });
  RunFor(1s);
  EXPECT_TRUE(ConsoleShows(u"Secure Boot Violation"));
  Press(kEnter);
  EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_BOOTING);
}

TEST_F(Popups, AHelpTextScrollsOnlyAsFarAsItReaches) {
  efi::IfrStatement subtitle{{efi::IfrOp::Subtitle, sizeof subtitle}, Text(u"one two three")};
  UiSubtitleControl help;
  ASSERT_OK(help.Initialize(
      {.Handle = gSetupHiiHandle, .Flags = CONTROL_FLAG_VISIBLE, .Opcode = &subtitle.Header}));
  help.MakeHelpFrame();
  help.SetDimensions(6, 2);
  Send(help, {u'm', u'm', u'm'});
  EXPECT_EQ(ShownRow(0) + ShownRow(1), u"two   ▲three");
  Send(help, {u'k'});
  EXPECT_EQ(ShownRow(0) + ShownRow(1), u"onetwo   ▼");
}

TEST_F(Popups, TheTextBootMenuOffersTheOptionsAndSetup) {
  UseBootOptions({"first", "second"});
  ASSERT_OK(EnumerateLoadOptions());
  for (const Keystroke move : {kDown, kUp}) {
    StartMachine([] { EXPECT_OK(ShowBootMenuFromPostManager()); });
    PressKeys({move, kEnter});
    ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
    const bool down = move.Key == kDown.Key;
    EXPECT_EQ(gBootMenuSelection, down ? 1 : 0);
    EXPECT_EQ(gEnterSetupRequest, !down);
  }
}

}  // namespace

}  // namespace qorv::test
