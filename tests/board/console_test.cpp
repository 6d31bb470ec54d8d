
#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_hot_key.h"
#include "tests/firmware/display.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/keyboard.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

TEST(BoardConsole, TheLockBlocksEveryWayOfReadingKeysUntilItsPasswordComesAgain) {
  StartDriver();
  ASSERT_OK(LocateProtocol<PostHotKeyProtocol>()->StopPostKeyTimer());
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  auto* input = gSystemTable->ConIn;
  auto* keyCodes = HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle);
  efi::InputKey key{};
  SetupKeyRecord record{};

  ASSERT_OK(control->LockStdIn(control, u"secret"));
  EXPECT_EQ(control->LockStdIn(control, u"other"), Status::AccessDenied);
  QueueKey(u'a');
  EXPECT_EQ(gBootServices->CheckEvent(input->WaitForKey), Status::NotReady);
  EXPECT_EQ(input->ReadKeyStroke(input, &key), Status::NotReady);
  QueueKey(u'b');
  EXPECT_EQ(keyCodes->ReadKey(keyCodes, &record), Status::NotReady);

  QueueKey(u'c');
  ASSERT_OK(control->LockStdIn(control, u"secret"));
  QueueKey(u'd');
  ASSERT_OK(input->ReadKeyStroke(input, &key));
  EXPECT_EQ(key.Character, u'd');
}

TEST(BoardConsole, KeyNotificationsRestWhileTheLockHolds) {
  StartDriver();
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  auto* input = HandleProtocol<efi::SimpleTextInputExProtocol>(gSystemTable->ConsoleInHandle);
  static std::u16string notified;
  const auto watch = [&](char16_t character) {
    const efi::KeyData key{{ScanCode::None, character}};
    void* registration = nullptr;
    const auto note = [](efi::KeyData* pressed) EFIAPI {
      notified += pressed->Key.Character;
      return Status::Success;
    };
    EXPECT_OK(input->RegisterKeyNotify(input, &key, note, &registration));
    return registration;
  };
  const auto notifiedOfAllKeys = [] {
    for (const char16_t character : {u'a', u'b', u'c'}) QueueKey(character);
    return std::exchange(notified, {});
  };

  watch(u'a');
  void* dropped = watch(u'b');
  EXPECT_EQ(notifiedOfAllKeys(), u"ab");
  ASSERT_OK(control->LockStdIn(control, u"secret"));
  watch(u'c');
  EXPECT_EQ(notifiedOfAllKeys(), u"");
  EXPECT_OK(input->UnregisterKeyNotify(input, dropped));
  ASSERT_OK(control->LockStdIn(control, u"secret"));
  EXPECT_EQ(notifiedOfAllKeys(), u"ac");
}

TEST(BoardConsole, TextModesKeepTheDisplayModeAndWideGlyphsTakeTwoCells) {
  StartDriver();
  auto* console = gSystemTable->ConOut;
  ASSERT_OK(console->SetMode(console, 0));
  EXPECT_EQ(Screen().Width, 1024U);

  ASSERT_OK(console->SetCursorPosition(console, 77, 24));
  ASSERT_OK(console->OutputString(console, u"設定"));
  EXPECT_EQ(std::pair(console->Mode->CursorColumn, console->Mode->CursorRow), std::pair(2, 24));
}

}  // namespace

}  // namespace qorv::test
