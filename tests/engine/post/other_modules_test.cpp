#include "engine/chipset/gpio.h"
#include "engine/chipset/host_bridge.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/legacy_region.h"
#include "engine/post/mebx_hot_key.h"
#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/post/post_elements.h"
#include "engine/post/post_notice.h"
#include "engine/screen/text_console.h"
#include "engine/util/signal_guid.h"
#include "generated/setup_layout.h"
#include "platform/byte_writer.h"
#include "platform/hardware.h"
#include "platform/protocols/halt_request.h"
#include "platform/protocols/legacy_region_copy.h"
#include "platform/protocols/me_status.h"
#include "platform/protocols/pending_reset.h"
#include "platform/protocols/platform_boot_notify.h"
#include "platform/protocols/post_notice.h"
#include "platform/protocols/post_ui_override.h"
#include "platform/protocols/sata_bus.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

Status Note(const std::string& event) {
  gJournal.push_back(event);
  return Status::Success;
}

TEST(OtherModules, AnOverrideTakesThePopupsAndThePasswordPrompt) {
  static std::vector<uint32_t> shared;
  static PostUiOverrideProtocol ui{
      .OpenMessageBox =
          [](const char16_t* title, const char16_t*, MessageBoxType, uint8_t*) EFIAPI {
            IgnoreStatus(Note(Narrow(title)));
            return Status::DeviceError;
          },
      .Initialize = [](efi::Handle, efi::SystemTable*) EFIAPI { return Note("initialize"); },
      .ShareItem =
          [](SharedEngineItem item, bool, void*, void*) EFIAPI {
            shared.push_back(ToUnderlying(item));
            return Status::Success;
          },
      .PromptForPassword = [](PasswordPromptKind, uint32_t* attempts, uint64_t)
                               EFIAPI { return *attempts == 3 ? 1U : 0U; },
  };
  ASSERT_OK(InstallOnNewHandle(ui));
  StorePasswords(u"user", u"admin");
  StartDriver();
  EXPECT_EQ(gSystemAccessLevel, AccessLevel::User);
  EXPECT_THAT(shared, ElementsAre(0, 3, 4, 5, 6, 7, 8, 9, 12, 13));
  EXPECT_EQ(gPostManager.OpenPostMessageBox(u"box", u"", MessageBoxType::Ok, nullptr),
            Status::DeviceError);
  EXPECT_THAT(gJournal, ElementsAre("initialize", "initialize", "box"));
}

TEST(OtherModules, ANoticeCanLeadIntoSetupButIsSkippedInAFastBoot) {
  static PostNoticeProtocol notice{
      .Show = [](uint8_t*) EFIAPI { return Status{PostNoticeProtocol::kEnterSetup}; },
      .Collect = []() EFIAPI { notice.HasError = 1; },
  };
  static PostNoticeRunnerProtocol runner{[](PostNoticeProtocol*)
                                             EFIAPI { return Status::Success; }};
  const Variable cmosFailure{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};
  ASSERT_OK(InstallOnNewHandle(notice));
  ASSERT_OK(InstallOnNewHandle(runner));
  ASSERT_OK(cmosFailure.WriteAs(uint16_t{0x0101}, efi::kStoredRuntime));
  StartDriver();

  for (const BootFlowCondition flow : {BootFlowCondition::FastBoot, BootFlowCondition::BootMenu}) {
    ASSERT_OK(WriteBootFlow(flow));
    RunPostNotice();
    EXPECT_EQ(gEnterSetupRequest, flow != BootFlowCondition::FastBoot);
  }
  EXPECT_EQ(ReadBootFlow(), BootFlowCondition::None);
  EXPECT_EQ(cmosFailure.ReadAs<uint16_t>(), 0x0001);
}

TEST(OtherModules, APendingResetIsCarriedOutAtTheLogo) {
  PendingResetProtocol pending{1, uint8_t(efi::ResetType::Warm)};
  ASSERT_OK(InstallOnNewHandle(pending));
  PowerOn();
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  EXPECT_EQ(LastReset(), efi::ResetType::Warm);
  EXPECT_EQ(pending.Pending, 0);
}

TEST(OtherModules, AHaltRequestStopsPost) {
  StartDriver();
  StartMachine([] { SignalProtocolGuid(HaltRequestProtocol::kGuid); });
  EXPECT_EQ(RunUntilStopped(), MachineState::Halted);
}

// Another entry, and then one for MEBX of the size given.
std::vector<uint8_t> PlatformInfo(uint16_t mebxSize) {
  ByteWriter out;
  out.Write(PlatformInfoProtocol{.TotalSize = 36 + 24 + 32, .EntryCount = 2});
  out.Write(PlatformInfoEntry{.Size = 24})
      .Write(PlatformInfoEntry{.Size = mebxSize, .Name = MebxInfoEntry::kName});
  return out.Zeros(8).Take();
}

PlatformInfoProtocol& AsBlock(std::vector<uint8_t>& bytes) {
  return *reinterpret_cast<PlatformInfoProtocol*>(bytes.data());
}

TEST(ManagementEngine, AnEntryMustLieInsideTheBlock) {
  for (const uint16_t size : {0, 24, 33}) {
    auto bytes = PlatformInfo(size);
    EXPECT_EQ(FindPlatformInfoEntry(AsBlock(bytes)), nullptr);
  }
}

TEST(ManagementEngine, ControlPAsksForItsMenuWhereThereIsOne) {
  for (const uint8_t sku : {3, 4}) {
    InNewBoot([sku] {
      auto info = PlatformInfo(32);
      MeStatusProtocol engine{.GetState = [](uint32_t* state)
                                              EFIAPI { return *state = 0, Status::Success; }};
      std::vector<uint8_t> settings(SetupLayout::kSize);
      settings[SetupLayout::kMeFirmwareSku] = sku;
      ASSERT_OK(Variable{u"MeSetup", "5432122D-D034-49D2-A6DE-65A829EB4C74"_guid}.Write(
          settings, efi::kVolatileBoot));
      ASSERT_OK(InstallOnNewHandle(AsBlock(info)));
      ASSERT_OK(InstallOnNewHandle(engine));
      StartDriver();
      Press({u'p', efi::kLeftControl});
      UnregisterMebxHotKey();

      const auto screenMode = [] {
        ConsoleScreenMode mode{};
        EXPECT_OK(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr));
        return mode;
      };
      EXPECT_EQ(FindPlatformInfoEntry(AsBlock(info))->Flags != 0, sku == 4);
      EXPECT_EQ(screenMode() == ConsoleScreenMode::Text, sku == 4);
      EXPECT_OK(SignalEventGroup(ConsoleGraphicsRestoreGroup));
      EXPECT_EQ(screenMode(), ConsoleScreenMode::Graphics);
      EXPECT_OK(ShowPostTextScreen());
      EXPECT_EQ(ConsoleShows(u"Entering MEBX setup menu"), sku == 4);
    });
  }
}

TEST(OtherModules, TheAcpiCopyIsPlacedForUefiAndRemovedForALegacyBoot) {
  constexpr uint64_t kCopy = 0xF0000, kPam = 0xE0000080;
  LegacyRegionCopyProtocol region{
      .Copy = [](const void*, size_t, size_t length, LegacyRegionRange* placed) EFIAPI {
        if (placed != nullptr) *placed = {kCopy, length};
        return Note("copy " + std::to_string(length));
      }};
  PlatformBootNotifyProtocol platform{[]() EFIAPI { return Note("before"); },
                                      []() EFIAPI { return Note("after"); }};
  ASSERT_OK(InstallOnNewHandle(region));
  ASSERT_OK(InstallOnNewHandle(platform));
  ASSERT_OK(gBootServices->InstallConfigurationTable(&efi::kAcpi10Table, &region));
  ASSERT_OK(gBootServices->InstallConfigurationTable(&efi::kSmbiosTable, &region));
  StartDriver();
  UseBootOptions({"loader"});
  StartPost();
  ASSERT_TRUE(RunUntilJournalHas(5));
  EXPECT_THAT(gJournal, ElementsAre("copy 36", "copy 31", "before", "loader", "after"));

  WritePhysical16(kCopy + 35, 0xFFFF);
  WritePhysical8(kPam, 0x10);
  for (const uint8_t csm : {0, 1}) {
    ASSERT_OK(StoreSetupByte(SetupLayout::kCsmEnabled, csm));
    ClearLegacyRegionBeforeLegacyBoot();
    EXPECT_EQ(ReadPhysical16(kCopy + 35), csm ? 0xFF00 : 0xFFFF);
  }
  EXPECT_EQ(ReadPhysical8(kPam), 0x10);
}

TEST(OtherModules, OnlyUnlockedDrivesAreToldToForgetTheirSettings) {
  SataCommandInterface commands{
      .ExecuteCommand = [](SataDevice* drive, AtaCommandBlock* command) EFIAPI {
        return Note(Narrow(Format(u"%u: %X %X %u", drive->Port, +command->Command,
                                  +command->Features, +command->SectorCount)));
      }};
  // Without a password, locked, and unlocked.
  std::array<SataDevice, 3> drives{};
  SataBusProtocol bus{};
  for (uint8_t port = 0; const uint16_t security : {0x01, 0x07, 0x03}) {
    SataDevice& drive = drives[port];
    drive = {.Port = port++,
             .Commands = &commands,
             .Link = {std::exchange(bus.FirstDevice, &drive.Link)}};
    drive.Identify[78] = 0x40;
    drive.Identify[128] = security;
  }
  ASSERT_OK(InstallOnNewHandle(bus));
  DisableSataSettingsPreservation();
  EXPECT_THAT(gJournal, ElementsAre("2: EF 90 6"));
}

TEST(Chipset, APadIsReadOnlyOnAKnownHubThatGivesItToTheHost) {
  uint32_t state = 9;
  const auto read = [&](uint32_t pad) { return GpioGetInputState(GpioPad{pad}, state); };
  EXPECT_EQ(read(0x01010010), Status::InvalidParameter);

  WritePhysical16(0xE00F8002, 0xA145);
  WritePhysical32(0xFDAF04C0 + 16 * 8, 2);
  WritePhysical32(0xFDAF002C + 2 * 4, 1 << 4);
  EXPECT_OK(read(0x01010010));
  EXPECT_EQ(state, 1U);
  EXPECT_OK(read(0x01010017));
  EXPECT_EQ(state, 0U);
  EXPECT_EQ(read(0x01010011), Status::Unsupported);
  for (const uint32_t pad : {0x01010018, 0x010A0000, 0x02010010})
    EXPECT_EQ(read(pad), Status::InvalidParameter);
}

TEST(Chipset, BusMasteringIsClearedOnEveryFunctionPresent) {
  const auto config = [](uint32_t device, uint32_t function) {
    return 0xE0000000 | device << 15 | function << 12;
  };
  for (uint32_t i = 0; i < 256; ++i) WritePhysical32(config(i / 8, i % 8), UINT32_MAX);
  for (const uint32_t present : {config(2, 0), config(2, 1), config(31, 0), config(31, 3)})
    WritePhysical32(present, 1);
  WritePhysical8(config(31, 0) + 0x0E, 0x80);
  uint32_t selected = 0x1234;
  std::vector<std::pair<uint32_t, uint32_t>> writes;
  AttachPort(0xCF8, {[&] { return selected; }, [&](uint32_t value) { selected = value; }});
  AttachPort(0xCFC,
             {[] { return 7; }, [&](uint32_t value) { writes.emplace_back(selected, value); }});

  DisableBusMasterOnBus0();
  using testing::Pair;
  EXPECT_THAT(writes, ElementsAre(Pair(0x80001004, 3), Pair(0x8000FB04, 3), Pair(0x8000F804, 3)));
  EXPECT_EQ(selected, 0x1234U);
}

}  // namespace

}  // namespace qorv::test
