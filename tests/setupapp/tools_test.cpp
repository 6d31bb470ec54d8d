// Screen capture, profiles and secure erase. Their main roads are tested under QEMU.

#include "board/profiles/profile_loader.h"
#include "engine/variables/language_table.h"
#include "generated/string_ids.h"
#include "platform/ata.h"
#include "platform/handles.h"
#include "platform/protocols/sata_bus.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/tools/secure_erase.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/hardware.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

constexpr Keystroke kControlF2{ScanCode::F2, efi::kLeftControl};

void OpenTool(const std::string& name) {
  OpenTab("Tools");
  Activate(name);
}

TEST(ScreenCapture, WorksOverADialogAndNumbersTheDriveAsItsListDid) {
  AttachVolume("disk", {.Attachment = Bus::Sata});
  AttachVolume("locked", {.ReadOnly = true});
  const auto stick = AttachVolume("stick").Folder;
  BootIntoSetup();
  PressKeys({ScanCode::F5, ScanCode::F12, ScanCode::F12, kEscape});
  EXPECT_TRUE(Shows("Load Optimized Defaults?"));
  EXPECT_TRUE(std::filesystem::is_empty(stick));

  PressKeys({ScanCode::F12, kEnter});
  EXPECT_TRUE(Shows("USB flash drive with NTFS or exFAT format is not supported."));
  PressKeys({kEnter, ScanCode::F12, ScanCode::Down, kEnter});
  const std::string name = std::filesystem::directory_iterator(stick)->path().filename();
  EXPECT_TRUE(Shows("Image saved in fs1:\\" + name));
  Press(kEnter);
  EXPECT_TRUE(Shows("Load Optimized Defaults?"));
}

TEST(Profiles, NeedAUsbDriveAndTellOfEveryFailedSave) {
  AttachVolume("disk", {.Attachment = Bus::Sata});
  BootIntoSetup();
  OpenTool("Settings Profiles");
  EXPECT_TRUE(Shows("Unable to launch O.C. Profile"));
  Press(kEnter);

  const auto stick = AttachVolume("stick", {.Capacity = 10}).Folder;
  Activate("Settings Profiles");
  const std::tuple<Keystroke, const char16_t*, const char*> cases[] = {
      {ScanCode::F2, u"A\r", "failed to save"},
      {kControlF2, u"A\r", "failed to save"},
      {ScanCode::F2, u"..\\A\r", "A file name cannot contain"},
  };
  for (const auto& [key, name, message] : cases) {
    Press(key);
    Type(name);
    EXPECT_THAT(ScreenTexts(), Contains(HasSubstr(message)));
    Press(kEnter);
  }
  PressKeys({ScanCode::F2, kEnter});
  EXPECT_TRUE(Shows("File Path: fs1:\\"));
  EXPECT_TRUE(std::filesystem::is_empty(stick));
}

TEST(Profiles, ALoadedOneIsReviewedAndSavedLikeAnyChange) {
  AttachVolume("stick");
  BootIntoSetup();
  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
  OpenTool("Settings Profiles");
  Press(ScanCode::F2);
  Type(u"A\r\r");
  PressKeys({kEscape, kEnter, ScanCode::F5, kEnter});
  OpenTool("Settings Profiles");
  PressKeys({kEnter, kEnter, kEnter, kEnter, kEscape, kEnter, ScanCode::F10});
  EXPECT_THAT(ScreenTexts(TextRole::ListRow), Contains("Tuning Mode [Auto]->[Manual]"));
  Answer("Ok");
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
}

// One SSD that obeys every command but one.
class FakeSsd : SataDevice {
 public:
  FakeSsd() : SataDevice{.Port = 2, .State = kConfigured, .Commands = &commands_} {
    Words[83] = 1 << 10;
    Words[128] = 1;
    Words[217] = 1;
    std::fill_n(&Words[27], 20, 0x5757);
    CopyBytes(MutableBytesOf(Words).subspan(200), BytesOf(uint64_t{1'953'525'168}));
    bus_.FirstDevice = &Link;
    EXPECT_OK(InstallOnNewHandle(bus_));
  }

  ata::IdentifyData Words{};
  uint8_t Refused = 0;
  std::vector<int> Received;

 private:
  static Status EFIAPI Execute(SataDevice* device, AtaCommandBlock* block) {
    auto& ssd = *static_cast<FakeSsd*>(device);
    ssd.Received.push_back(block->Command);
    if (block->Command == ssd.Refused) return Status::DeviceError;
    const MutableByteSpan data(static_cast<uint8_t*>(block->Data), size_t{block->DataLength});
    if (block->Command == 0xEC) CopyBytes(data, BytesOf(ssd.Words));
    if (block->Command == 0xF1) ssd.Words[128] |= 2;
    if (block->Command == 0xF1 || block->Command == 0xF4) {
      // Drives that an older build left locked depend on this very password.
      std::array<uint8_t, 512> expected{0, 0, 'Q', 'o', 'r', 'v', 'S', 'S', 'D'};
      EXPECT_TRUE(SameBytes(data, expected));
    }
    return Status::Success;
  }
  static Status EFIAPI Transfer(SataDevice* device, AtaCommandBlock* block, AtaDirection) {
    return Execute(device, block);
  }

  SataCommandInterface commands_{.ExecuteDataCommand = Transfer, .ExecuteCommand = Execute};
  SataBusProtocol bus_{};
};

TEST(SecureErase, StopsAtTheFirstFailureAndGoesOnFromThere) {
  FakeSsd ssd;
  BootIntoSetup();
  OpenTool("SSD Secure Erase");
  // The widest model of all does not fit its cell, and is cut.
  EXPECT_THAT(
      ScreenTexts(TextRole::Button),
      ElementsAre(
          "P3", testing::AllOf(testing::StartsWith(std::string(20, 'W')), testing::EndsWith("...")),
          "Ready", "1000.2GB", "Exit"));
  ssd.Received.clear();
  PressKeys({kEnter, kEscape, kEnter, kEnter, kEscape});
  EXPECT_THAT(ssd.Received, IsEmpty());

  const std::pair<uint8_t, std::vector<int>> attempts[] = {{0xEC, {0xEC}},
                                                           {0xF1, {0xEC, 0xF1}},
                                                           {0xF3, {0xEC, 0xF1, 0xEC, 0xF3}},
                                                           {0xF4, {0xEC, 0xF3, 0xF4}},
                                                           {0, {0xEC, 0xF3, 0xF4, 0xEC}}};
  for (const auto& [refused, commands] : attempts) {
    ssd.Refused = refused;
    PressKeys({kEnter, kEnter, kEnter});
    EXPECT_EQ(std::exchange(ssd.Received, {}), commands);
    EXPECT_THAT(ScreenTexts(), Contains(HasSubstr(refused ? "has stopped" : "is complete")));
    Press(kEnter);
  }
  EXPECT_EQ(LastReset(), efi::ResetType::Cold);
}

TEST(SecureErase, DoesNotResetForAFrozenDriveUnlessItCanComeBack) {
  FakeSsd ssd;
  ssd.Words[128] = 0x09;
  ssd.Words[106] = 0x5000;
  ssd.Words[117] = 2048;
  BootIntoSetup();
  OpenTool("SSD Secure Erase");
  EXPECT_TRUE(Shows("8001.6GB"));
  gVariableWriteFault.FailAlways();
  PressKeys({kEnter, kEnter, kEnter});
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("The restart could not be prepared")));
  Press(kEnter);
  Answer("Exit");
  Answer("Yes");
  EXPECT_EQ(FocusedRow(), "SSD Secure Erase");
}

TEST(SecureErase, NeedsAhciMode) {
  BootIntoSetup();
  Buffer setup = kSetupVariable.Value();
  setup[SetupLayout::kSataMode] = 1;
  ASSERT_OK(kSetupVariable.Write(setup, SetupLayout::kAttributes));
  OpenTool("SSD Secure Erase");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("Set the SSDs to [AHCI]")));
}

class ToolsIn : public testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(ToolsIn, ShowTheirTextsWhole) {
  const size_t language = std::get<0>(GetParam());
  const bool fullHd = std::get<1>(GetParam());
  const auto check = [&](const std::string& screen, std::initializer_list<Keystroke> keys) {
    PressKeys(keys);
    EXPECT_THAT(TextFaults(), IsEmpty()) << screen;
    if (getenv("QORV_SCREENSHOTS"))
      SaveScreenshot(LanguageTable[language].Code + (fullHd ? "_hd_" : "_") + screen);
  };
  if (fullHd) SetMachineSwitch("display", "1920x1080");
  FakeSsd ssd;
  ssd.Words[128] = 0;
  std::fill_n(&ssd.Words[27], 20, 0x5330);
  BootIntoSetup();
  Choose("System Language", Utf8(LanguageTable.at(language).Name));

  check("capture_failed", {ScanCode::F12});
  AttachVolume("stick");
  check("capture", {kEnter, ScanCode::F12});
  check("captured", {kEnter});
  Press(kEnter);

  CallInSetup([] { IgnoreStatus(board::OpenProfilePage()); });
  check("profile_name", {kControlF2});
  check("profile_saved", {kEscape, ScanCode::F2, u'A', kEnter});
  check("profiles", {kEnter});
  check("profiles_leave", {kEscape});
  Press(kEnter);

  CallInSetup(OpenSecureErasePage);
  check("erase", {});
  for (int id = 246; id <= 253; ++id) {  // Its questions and results.
    CallInSetup([id] { ShowConfirmPopup({StringId::SecureEraseTitle, StringId(id)}, POPUP_INFO); });
    check("erase_" + std::to_string(id), {});
  }
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, ToolsIn,
                         testing::Combine(testing::Range<size_t>(0, 9), testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(FullHd, ToolsIn,
                         testing::Combine(testing::Values(4, 7), testing::Values(true)));

}  // namespace
}  // namespace qorv::test
