#include <map>

#include "engine/variables/language_table.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/services.h"
#include "tests/firmware/display.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/images.h"
#include "tests/flash/image_builder.h"
#include "tests/setupapp/setup_test_support.h"
#include "update/flash_hand_over.h"
#include "update/flash_page.h"

namespace qorv::test {
namespace {

struct FakeDriver {
  uint32_t Flags;
  uint32_t Remaining = 4;
  uint32_t CheckAnswer;
  uint32_t FlashAnswer;
  bool UserIsImpatient;
  int Writes;
  bool IsWriting;
  std::chrono::microseconds BlockTime;  // what the chip takes for one block
  bool WaitsForItsOwnEvents;
  Duration WrittenAt;
} gFake;

// As a driver may wait for its chip: on a timer of its own, and for a notification of its own at
// TPL_CALLBACK. It makes its events as other firmware does, not with the setup's own helpers.
bool WaitForOwnEvents() {
  constexpr uint64_t kSettleTime = 100'000;  // in units of 100 ns
  constexpr int kMostPolls = 1000;
  constexpr size_t kPollTime = 1000;  // in microseconds
  efi::EventHandle timer = nullptr;
  efi::EventHandle notifying = nullptr;
  volatile bool notified = false;
  EXPECT_OK(
      gBootServices->CreateEvent(efi::kEventTimer, efi::Tpl::Callback, nullptr, nullptr, &timer));
  EXPECT_OK(gBootServices->CreateEvent(efi::kEventTimer | efi::kEventNotifySignal,
                                       efi::Tpl::Callback, SetFlagOnEvent,
                                       const_cast<bool*>(&notified), &notifying));
  size_t index = 0;
  const bool waited =
      Succeeded(gBootServices->SetTimer(timer, efi::TimerDelay::Relative, kSettleTime)) &&
      Succeeded(gBootServices->WaitForEvent(1, &timer, &index));
  EXPECT_OK(gBootServices->SetTimer(notifying, efi::TimerDelay::Relative, kSettleTime));
  for (int poll = 0; !notified && poll < kMostPolls; ++poll) Stall(kPollTime);
  EXPECT_OK(gBootServices->CloseEvent(timer));
  EXPECT_OK(gBootServices->CloseEvent(notifying));
  return waited && notified;
}

uint32_t EFIAPI Check(const void* file, LumoFlashProtocol::Callback, size_t argument) {
  // The files here are short. The sanitizer sees to it that a chip's worth may be read.
  const auto* bytes = static_cast<const uint8_t*>(file);
  EXPECT_EQ(std::count(bytes + kFlashSize, bytes + kFlashSize + UINT16_MAX, 0), UINT16_MAX);
  if (gFake.UserIsImpatient) QueueKey(kEnter);
  EXPECT_EQ(std::exchange(gFake.Flags, 0), 0x40101U);
  EXPECT_EQ(argument, 16U);
  return gFake.CheckAnswer;
}

uint32_t EFIAPI Flash(const void*, LumoFlashProtocol::Callback onProgress, size_t) {
  EXPECT_EQ(std::exchange(gFake.Flags, 0), 0x40101U);
  ++gFake.Writes;
  if (gFake.WaitsForItsOwnEvents && !WaitForOwnEvents()) return 1;
  gFake.IsWriting = true;
  for (gFake.Remaining = 4; gFake.Remaining > 0; onProgress()) {
    --gFake.Remaining;
    Stall(gFake.BlockTime.count());
    QueueKey(kEnter);
    efi::InputKey key{};
    EXPECT_EQ(gSystemTable->ConIn->ReadKeyStroke(gSystemTable->ConIn, &key), Status::NotReady);
    QueueKey(kEnter);
  }
  gFake.IsWriting = false;
  gFake.WrittenAt = Now();
  return gFake.FlashAnswer;
}

LumoFlashInfo gInfo{.BiosVersion1 = "22",
                    .BiosVersion2 = "07",
                    .BiosDate = "12/24/2019",
                    .Flags = &gFake.Flags,
                    .BlocksRemaining = &gFake.Remaining,
                    .ModelName = "K881LX-P",
                    .ErrorMessage = "Worn out."};
LumoFlashProtocol gProtocol{0, &gInfo, Flash, Check};

Bytes ImageThat(const std::string& name, ImageEntry entry, Status verdict = Status::Success) {
  return Capsule(ImageWithDriver(HostImage(name, std::move(entry), verdict)));
}

Status InstallFake(efi::Handle) { return InstallOnNewHandle(gProtocol); }

void OpenFlashTool() {
  OpenTab("Tools");
  Activate("Firmware Update");
}

TEST(FlashTool, EveryFailureLeavesTheRunningDriverInPlace) {
  const auto stick = AttachVolume("stick").Folder;
  WriteHostFile(stick / "NEW.CAP", {});
  BootIntoSetup();
  const auto* running = LocateProtocol<LumoFlashProtocol>();
  const size_t images = LoadedImageCount();
  OpenFlashTool();
  Press(kEnter);

  const char* const notUefi = "Selected file is not a UEFI BIOS!";
  const char* const notProper = "Selected file is not a proper BIOS!";
  gFake.CheckAnswer = 1;
  const std::pair<Bytes, const char*> cases[] = {
      {{}, "Reading failed!"},
      {FirmwareVolume({}), notUefi},
      {ImageWithDriver({1, 2, 3}), notUefi},
      {ImageThat("unverified", InstallFake, Status::SecurityViolation), notUefi},
      {ImageThat("failing", [](efi::Handle) { return Status::Aborted; }), notUefi},
      {ImageThat("failing late",
                 [](efi::Handle image) {
                   EXPECT_OK(InstallFake(image));
                   return Status::Aborted;
                 }),
       notUefi},
      {ImageThat("idle", [](efi::Handle) { return Status::Success; }), notProper},
      {ImageThat("refusing", InstallFake), notProper},
  };
  for (const auto& [file, message] : cases) {
    WriteHostFile(stick / "NEW.CAP", file);
    PressKeys({kEnter, kEnter});
    EXPECT_THAT(ScreenTexts(), Contains(message));
    Press(kEnter);
    EXPECT_EQ(LocateProtocol<LumoFlashProtocol>(), running) << message;
    EXPECT_EQ(LocateHandles<LumoFlashProtocol>().size(), 1U);
    EXPECT_EQ(LoadedImageCount(), images);
  }
  EXPECT_EQ(gFake.Writes, 0);
}

TEST(FlashTool, AsksTheImagesOwnDriverAndThenTheUser) {
  WriteHostFile(AttachVolume("stick").Folder / "NEW.CAP", ImageThat("driver", InstallFake));
  BootIntoSetup();
  static LumoFlashProtocol bystander{};
  ASSERT_OK(InstallOnNewHandle(bystander));
  OpenFlashTool();
  gFake.UserIsImpatient = true;
  PressKeys({kEnter, kEnter, kEnter});
  RunFor(1s);
  EXPECT_TRUE(Shows("Do you really want to update BIOS?"));
  Answer("No");
  EXPECT_EQ(gFake.Writes, 0);
  EXPECT_EQ(LocateHandles<LumoFlashProtocol>().size(), 2U);
}

TEST(FlashTool, KeysTypedDuringTheWriteDoNotCutTheSuccessShort) {
  WriteHostFile(AttachVolume("stick").Folder / "NEW.CAP", ImageThat("driver", InstallFake));
  BootIntoSetup();
  OpenFlashTool();
  PressKeys({kEnter, kEnter, kEnter});
  // A keyboard may hand over what was typed while the chip was written only after the write.
  gVariableWriteFault.Observe([] {
    for (int i = 0; gFake.Writes == 1 && i < 5; ++i) QueueKey(kEscape);
  });
  Answer("Yes");
  EXPECT_EQ(RunUntilStopped(10s), MachineState::Reset);
  EXPECT_GE(Now() - gFake.WrittenAt, 5s);
  EXPECT_EQ(gFake.Writes, 1);
}

struct Ticks {
  int DuringTheWrite = 0;
  int Afterwards = 0;
};

void EFIAPI CountTick(efi::EventHandle, void* context) {
  auto& ticks = *static_cast<Ticks*>(context);
  if (gFake.IsWriting) ++ticks.DuringTheWrite;
  if (!gFake.IsWriting && gFake.Writes != 0) ++ticks.Afterwards;
}

// A notification of ours, such as the network's during an internet update, may allocate, and a
// failed allocation halts the machine: it waits until the chip is whole. The driver's own do not.
TEST(FlashTool, OnlyOurOwnNotificationsWaitWhileTheChipIsWritten) {
  WriteHostFile(AttachVolume("stick").Folder / "NEW.CAP", ImageThat("driver", InstallFake));
  BootIntoSetup();
  OpenFlashTool();
  PressKeys({kEnter, kEnter, kEnter});
  gFake.BlockTime = 1s;
  gFake.WaitsForItsOwnEvents = true;
  Ticks ticks;
  const Event timer = Event::Timer(CountTick, &ticks);
  ASSERT_OK(timer.StartPeriodic(100ms));
  Answer("Yes");
  EXPECT_EQ(RunUntilStopped(10s), MachineState::Reset);
  EXPECT_EQ(gFake.Writes, 1);
  EXPECT_EQ(ticks.DuringTheWrite, 0);
  EXPECT_GT(ticks.Afterwards, 0) << "the notifications were held, not lost";
}

TEST(FlashTool, AFailedBootTimeUpdateSaysSoAndLeadsToSetup) {
  gFake.FlashAnswer = 1;
  SetMachineSwitch("boot-mode", "0x12");
  SetMachineFile("capsule", ImageThat("driver", InstallFake));
  PowerOn();
  ASSERT_TRUE(RunUntil([] { return gFake.Writes == 1; }));
  RunFor(10s);
  EXPECT_THAT(ScreenTexts(), ElementsAre("BIOS update failed!", "Worn out.", "Ok"));
  PressKeys({kEnter, kEscape, kEnter});
  Settle();
  EXPECT_TRUE(Shows("System Language"));
}

TEST(FlashTool, WithoutVolumesItCanStillBeLeft) {
  BootIntoSetup();
  OpenFlashTool();
  EXPECT_THAT(ScreenTexts(TextRole::ListRow), IsEmpty());
  Press(kEscape);
  Answer("No");
  Answer("Exit");
  Answer("Yes");
  EXPECT_EQ(FocusedRow(), "Firmware Update");
}

TEST(FlashTool, BrowsingOutlastsACaptureAndStopsAtAPathThatIsTooLong) {
  AttachVolume("disk", {.Attachment = Bus::Sata});
  const std::string name(200, 'n');
  std::filesystem::create_directories(AttachVolume("stick").Folder / name / name);
  BootIntoSetup();
  OpenFlashTool();
  PressKeys({ScanCode::F12, kEnter, kEnter});
  ChooseRow("fs1:\\ [64 MB]");
  Press(kEnter);
  EXPECT_THAT(TextFaults(), IsEmpty());
  PressKeys({ScanCode::Down, kEnter});
  EXPECT_TRUE(Shows("The path is too long."));
  PressKeys({kEnter, ScanCode::Up, kEnter});
  EXPECT_TRUE(Shows("File Path: fs1:\\"));

  PressKeys({ScanCode::Left, ScanCode::Up, kEnter});
  EXPECT_TRUE(Shows("File Path: fs0:\\"));
}

TEST(FlashTool, LeavingAFolderPutsTheCursorOnIt) {
  const auto stick = AttachVolume("stick").Folder;
  for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
    std::filesystem::create_directories(stick / name / "INNER");
  }
  BootIntoSetup();
  OpenFlashTool();
  ChooseRow("fs0:\\ [64 MB]");
  PressKeys({ScanCode::Down, ScanCode::Down, kEnter});
  ASSERT_TRUE(Shows("File Path: fs0:\\GAMMA\\"));
  Press(kEnter);  // On "..", the first row.
  ASSERT_TRUE(Shows("File Path: fs0:\\"));
  const auto isMarked = [](const std::string& name) {
    for (const std::string& row : ScreenTexts(TextRole::ListRow)) {
      if (row.ends_with("\t" + name)) return FindText(row, TextRole::ListRow)->Marked;
    }
    ADD_FAILURE() << "no row for " << name;
    return false;
  };
  EXPECT_TRUE(isMarked("GAMMA"));
  EXPECT_FALSE(isMarked("ALPHA"));
}

// Where the last word of a list row begins on the screen: after the last gap in its ink that is
// wider than a space, and before the list's scroll bar.
int LastWordLeftOf(const std::string& row) {
  constexpr int kWideGap = 12;
  constexpr int kScrollBarRoom = 20;
  Settle();
  const kit::Rect bounds = FindText(row, TextRole::ListRow)->Bounds;
  const FrameBuffer& screen = Screen();
  const efi::BltPixel background = screen.At(bounds.Left + 1, bounds.Top + 1);
  const auto inked = [&](int x) {
    for (int y = bounds.Top; y < bounds.Bottom; ++y) {
      if (screen.At(x, y) != background) return true;
    }
    return false;
  };
  int left = -1;
  for (int x = bounds.Left + 1, gap = kWideGap; x < bounds.Right - kScrollBarRoom; ++x) {
    if (!inked(x)) {
      ++gap;
      continue;
    }
    if (gap >= kWideGap) left = x;
    gap = 0;
  }
  return left;
}

// Sizes of every length, and folders, leave the names in one column.
TEST(FlashTool, TheFileListShowsItsNamesInOneColumn) {
  const auto stick = AttachVolume("stick").Folder;
  // All begin with the same letter, whose ink begins at the same distance from the pen.
  std::filesystem::create_directories(stick / "DOCS");
  std::vector<std::string> names = {"DOCS"};
  for (size_t digits = 1, size = 1; digits <= 8; ++digits, size *= 10) {
    names.push_back("D" + std::to_string(digits) + ".CAP");
    WriteHostFile(stick / names.back(), std::vector<uint8_t>(size));
  }
  BootIntoSetup();
  OpenFlashTool();
  ChooseRow("fs0:\\ [64 MB]");
  EXPECT_THAT(TextFaults(), IsEmpty());
  SaveScreenshot("flash_file_column");
  std::map<int, std::vector<std::string>> byColumn;
  for (const std::string& row : ScreenTexts(TextRole::ListRow)) {
    const auto name = std::ranges::find_if(
        names, [&row](const std::string& name) { return row.ends_with("\t" + name); });
    if (name != names.end()) byColumn[LastWordLeftOf(row)].push_back(*name);
  }
  ASSERT_EQ(byColumn.size(), 1U) << testing::PrintToString(byColumn);
  EXPECT_EQ(byColumn.begin()->second.size(), names.size());
}

class FlashToolIn : public testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(FlashToolIn, ShowsItsTextsWhole) {
  const auto [language, fullHd] = GetParam();
  if (fullHd) SetMachineSwitch("display", "1920x1080");
  WriteHostFile(AttachVolume("stick").Folder / "NEW.CAP", ImageThat("driver", InstallFake));
  BootIntoSetup();
  Choose("System Language", Utf8(LanguageTable.at(language).Name));
  CallInSetup(EnterLumoFlash);
  // The page, the two questions, and the success.
  for (const char* step : {"drives", "files", "read", "update", "done"}) {
    EXPECT_THAT(TextFaults(), IsEmpty()) << step;
    if (getenv("QORV_SCREENSHOTS"))
      SaveScreenshot(LanguageTable[language].Code + (fullHd ? "_hd_flash_" : "_flash_") + step);
    if (gFake.Writes == 0) Press(kEnter);
    RunFor(1s);
  }
  EXPECT_EQ(RunUntilStopped(5s), MachineState::Reset);
  EXPECT_EQ(LastReset(), efi::ResetType::Cold);
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, FlashToolIn,
                         testing::Combine(testing::Range<size_t>(0, 9), testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(FullHd, FlashToolIn,
                         testing::Combine(testing::Values(4, 7), testing::Values(true)));

}  // namespace
}  // namespace qorv::test
