// The start and the end of a run, and its endurance.
#include <random>

#include "engine/post/notifications.h"
#include "engine/post/post_manager.h"
#include "engine/post/post_state.h"
#include "engine/startup/enter_setup.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/focus_manager.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/pointer_device.h"
#include "tests/firmware/display.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/memory.h"
#include "tests/firmware/usb_pointer_device.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

TEST(Session, DoesNotRunWithoutAPointer) {
  StartDriver();
  const efi::Handle pointer = LocateHandles<PointerInputProtocol>().at(0);
  ASSERT_OK(UninstallProtocol(pointer, *LocateProtocol<PointerInputProtocol>()));
  EXPECT_EQ(EnterSetup(), Status::NotFound);
}

// Until then it would rest over whatever lies in the middle of the screen.
TEST(Session, ShowsThePointerOnlyOnceItHasMoved) {
  UsbTablet tablet;
  BootIntoSetup();
  const auto cursorShows = [] { return GetCompositor().CursorElement->GetVisible(); };
  CallInSetup([] {
    ShowPointer(false);
    ShowPointer(true);
  });
  EXPECT_FALSE(cursorShows());

  tablet.MoveTo(300, 200);
  Settle();
  EXPECT_TRUE(cursorShows());
  CallInSetup([] { ShowPointer(false); });
  tablet.MoveTo(400, 200);
  Settle();
  EXPECT_FALSE(cursorShows());
  CallInSetup([] { ShowPointer(true); });
  EXPECT_TRUE(cursorShows());
}

void EFIAPI RunOutOfMemory(efi::EventHandle, void*) { gAllocationFault.FailAlways(); }

TEST(Session, SaysSoAndEndsWhenTheFormsCannotBeLoaded) {
  StartDriver();
  StartMachine([] { EXPECT_OK(EnterSetup()); });
  // Memory runs out just when the engine is told that setup is entered.
  const Event shortage = Event::OnProtocol(NOTIFY_ENTER_SETUP, RunOutOfMemory);
  RunUntil([] { return gShownScreen && gShownScreen != gBlankScreenNode; });
  gAllocationFault.Mend();
  EXPECT_FALSE(gMainScreen);
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("Setup will close")));
  Press(kEnter);
  EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
}

TEST(Session, LeavesABlackScreenAndTheEnginesPopupsAndCanRunAgain) {
  StartDriver();
  const PostManagerProtocol before = gPostManager;
  size_t poolAfterFirstRun = 0;
  for (int run = 0; run < 3; ++run) {
    StartMachine([] { EXPECT_OK(EnterSetup()); });
    ASSERT_TRUE(RunUntil(IsMainScreenShown));
    OpenTab("Advanced");
    Activate("Onboard Devices");
    PressKeys({kEscape, kEscape, kEnter});
    ASSERT_EQ(RunUntilStopped(), MachineState::Returned);

    EXPECT_TRUE(SameBytes(BytesOf(gPostManager), BytesOf(before)));
    EXPECT_TRUE(std::ranges::all_of(Screen().Pixels,
                                    [](efi::BltPixel pixel) { return (pixel & 0xFFFFFF) == 0; }));
    if (run == 0) poolAfterFirstRun = PoolBytesInUse();
  }
  EXPECT_LT(PoolBytesInUse(), poolAfterFirstRun + 64 * 1024);
}

class RandomInput : public testing::TestWithParam<unsigned> {};

// A boot ends when the input happens to leave setup with a reset.
TEST_P(RandomInput, NeverLosesTheScreenOrTheFocus) {
  using enum ScanCode;
  const Keystroke keys[] = {Up,   Down, Down,   Down,     Left,   Right,   Right,
                            Home, End,  PageUp, PageDown, F1,     F2,      F3,
                            F5,   F9,   F10,    F12,      kTab,   u'+',    u'-',
                            u'7', u'a', kEnter, kEnter,   kEnter, kEscape, kBackspace};
  UsbTablet tablet;
  BootIntoSetup();
  std::mt19937 random(GetParam());
  for (int step = 0; step < 600 && StateOfMachine() == MachineState::Running; ++step) {
    const bool aboutToLeave =
        Marked(TextRole::Button) == "Ok" &&
        std::ranges::any_of(ScreenTexts(), [](const std::string& text) {
          return text.ends_with("reset?") || text.ends_with("saving?") || text.ends_with("exit?");
        });
    if (aboutToLeave) {
      QueueKey(kEscape);
    } else if (random() % 4 == 0) {
      tablet.Click(static_cast<int>(random() % 1024), static_cast<int>(random() % 768));
    } else {
      QueueKey(keys[random() % std::size(keys)]);
    }
    RunFor(std::chrono::milliseconds(20 + random() % 60));
    if (gInSetup && IsMainScreenShown() && StateOfMachine() == MachineState::Running) {
      ASSERT_TRUE(GetFocusManager().GetFocusedElement()) << "step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(1u, 5u));

}  // namespace
}  // namespace qorv::test
