#include "setupapp/front_page/front_page.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen.h"
#include "setupapp/upcalls.h"
#include "tests/firmware/events.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/memory.h"
#include "tests/setupapp/setup_test_support.h"
#include "tests/system/random_user.h"
#include "tests/system/workbench.h"
#include "update/internet/internet_update_popup.h"

extern "C" size_t __sanitizer_get_current_allocated_bytes();  // NOLINT: the sanitizer's name

namespace qorv::test {
namespace {

constexpr size_t kLongestVisit = 1000;
// More than all that follows a wrong password or a finished update, before the machine stops.
constexpr Duration kLongestDeafness = 2min;

struct Progress {
  size_t Inputs;
  bool LockedOut;
};

// Whatever has been done to it, Esc, Enter and Tab must lead to one of setup's two homes, or out.
void ExpectWayOut() {
  constexpr int kMostKeys = 300;
  constexpr Keystroke kKeys[] = {kEscape, kEscape, kEnter, kEnter, kTab};
  std::minstd_rand random;  // A fixed order of keys could go round in a circle.
  const auto isOut = [] {
    return StateOfMachine() != MachineState::Running || !gShownScreen || IsMainScreenShown() ||
           gShownScreen == gFrontPage;
  };
  for (int keys = 0; keys < kMostKeys && !isOut(); ++keys)
    Press(kKeys[random() % std::size(kKeys)]);
  EXPECT_TRUE(isOut()) << "stuck in " << testing::PrintToString(ScreenTexts());
}

// One boot: random input for as long as the graphical setup runs.
void Visit(size_t seed, size_t wanted, Progress& progress) {
  const bool trace = Setting("QORV_TRACE", 0) != 0;
  if (seed % 8 == 0) SetMachineSwitch("display", "1920x1080");
  AssembleWorkbench();
  AttachSsd();
  AttachUpdateServer();
  RandomUser user(seed);
  FeedWatchdog();
  PowerOn();
  const Keystroke hotKey = seed % 16 == 5 ? ScanCode::F8 : ScanCode::Delete;
  progress.LockedOut = !RunUntil([&] {
    if (!gShownScreen && QueuedKeyCount() == 0) QueueKey(hotKey);
    return gShownScreen != nullptr;
  });
  RunFor(100ms);
  // Chance alone would seldom get to the end of the internet update's questions.
  if (seed % 8 == 3 && IsMainScreenShown()) {
    CallInSetup([] {
      EnterLumoFlash();
      OpenInternetUpdatePopup();
    });
  }

  for (size_t count = 0; count < kLongestVisit && progress.Inputs < wanted; ++count) {
    if (!gShownScreen || StateOfMachine() != MachineState::Running) return;
    FeedWatchdog();
    ++progress.Inputs;
    const std::string input = user.Act();
    if (trace) {
      std::string texts;
      for (const std::string& text : ScreenTexts()) texts += '|' + text;
      std::ranges::replace(texts, '\n', ' ');
      std::fprintf(stderr, "%s in %.300s\n", input.c_str(), texts.c_str());
    }
    RunUntil([] { return QueuedKeyCount() == 0; }, kLongestDeafness);
    ASSERT_TRUE(QueuedKeyCount() == 0 || StateOfMachine() != MachineState::Running) << input;
    RunFor(user.Pause());
  }
  ExpectWayOut();
}

TEST(Soak, RandomInputBreaksNothing) {
  constexpr size_t kVisitsPerSeed = 1'000'000;
  const size_t wanted = Setting("QORV_SOAK_INPUTS", 600);
  const size_t first = Setting("QORV_SEED", 1) * kVisitsPerSeed + 1;
  Progress& progress = SharedBetweenBoots<Progress>();
  size_t visit = first;
  for (bool isNew = true; progress.Inputs < wanted; ++visit) {
    SCOPED_TRACE("boot " + std::to_string(visit) + ", input " + std::to_string(progress.Inputs));
    InNewBoot([&] { Visit(visit, wanted, progress); });
    // By a password that nobody remembers, say. The owner clears the settings.
    ASSERT_FALSE(progress.LockedOut && isNew) << "setup does not start";
    if ((isNew = progress.LockedOut)) std::filesystem::remove(StateFolder() / "variables");
  }
  std::printf("%zu inputs in %zu boots\n", progress.Inputs, visit - first);
}

void OpenAndLeave(const std::string& row) {
  Activate(row);
  Press(kEscape);
}

void TourPages() {
  OpenTab("Tuning");
  OpenAndLeave("Tuning Mode");
  OpenTab("Advanced");
  OpenAndLeave(ScreenTexts(TextRole::Prompt).front());
  for (const char* tab : {"Monitor", "Boot", "Exit", "Favorites", "Main"}) OpenTab(tab);
}

void TourDialogs() {
  using enum ScanCode;
  for (const ScanCode key : {F1, F2, F3, F5, F10, F12, Escape}) PressKeys({key, kEscape});
  PressKeys({F9, kTab, kEscape});
  PressKeys({F5, kEnter, F2, kEnter});
  Choose("System Language", "日本語");
  Press(kEnter);
  ChooseRow("English");
}

void TourTools() {
  OpenTab("Tools");
  Activate("Firmware Update");
  PressKeys({kEnter, ScanCode::End, kEnter});
  Answer("Yes");
  Answer("No");
  PressKeys({kEscape, kEnter});
  Activate("Settings Profiles");
  PressKeys({ScanCode::F2, kEscape, kEscape, kEnter});
}

class Touring : public testing::TestWithParam<void (*)()> {};

TEST_P(Touring, KeepsMemoryFlat) {
  // Caches fill, and vectors reach their size, in the first rounds.
  constexpr size_t kWarmUpRounds = 2;
  // The clock and the sensors show other digits each time.
  constexpr size_t kHeapNoise = 2048;
  const auto tour = [](size_t rounds) {
    for (; rounds > 0 && !HasFailure(); --rounds) {
      GetParam()();
      ASSERT_TRUE(IsMainScreenShown()) << testing::PrintToString(ScreenTexts());
    }
    Settle();
  };
  const auto heap = [] {
    return __sanitizer_get_current_allocated_bytes() - DebugLog().capacity();
  };
  AssembleWorkbench();
  BootIntoSetup();
  tour(kWarmUpRounds);
  const size_t poolBefore = PoolBytesInUse();
  const size_t heapBefore = heap();
  const size_t eventsBefore = OpenEventCount();

  tour(Setting("QORV_SOAK_ROUNDS", 2));
  const size_t heapAfter = heap();
  std::printf("pool %zu -> %zu, heap %zu -> %zu bytes\n", poolBefore, PoolBytesInUse(), heapBefore,
              heapAfter);
  EXPECT_LE(PoolBytesInUse(), poolBefore);
  EXPECT_LE(heapAfter, heapBefore + kHeapNoise);
  EXPECT_LE(OpenEventCount(), eventsBefore);
}

INSTANTIATE_TEST_SUITE_P(Soak, Touring, testing::Values(TourPages, TourDialogs, TourTools));

}  // namespace
}  // namespace qorv::test
