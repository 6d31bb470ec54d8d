#include "engine/security/drive_security.h"

#include "board/drives/secure_drives.h"
#include "engine/security/secure_drives.h"
#include "engine/strings/hii_strings.h"
#include "platform/handles.h"
#include "tests/boot/fake_devices.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

using board::AtaSecurity;

constexpr std::u16string_view kUserPrompt = u"Enter User password:";
constexpr std::u16string_view kMasterPrompt = u"Enter Master password:";
constexpr std::u16string_view kStaysLocked = u"Invalid Password. HDD is Locked";

std::array<uint8_t, 32> Padded(std::string_view text) {
  std::array<uint8_t, 32> password{};
  CopyBytes(password, BytesOfRange(text));
  return password;
}

AtaSecurity& Drive() { return board::SecureDrives().front()->Security; }

class DrivePrompt : public testing::Test {
 protected:
  void PowerOnLocked(bool withMaster) {
    AtaSecurity drive(1);
    ASSERT_OK(drive.SetPassword(DriveRole::User, Padded("u")));
    if (withMaster) {
      ASSERT_OK(drive.SetPassword(DriveRole::Master, Padded("m")));
    }
    WriteHostFile(AttachVolume("stick").Folder / "EFI/BOOT/BOOTX64.EFI",
                  HostImage("os", [this](efi::Handle) -> Status {
                    booted_ = true;
                    StopMachine(MachineState::Halted);
                  }));
    PowerOn();
    Expect(kUserPrompt);
  }

  static void Expect(std::u16string_view text) {
    ASSERT_TRUE(RunUntil([&] { return TextScreenShows(text); }, 2s)) << Narrow(text);
  }

  static void AnswerWrongly(int times) {
    for (; times > 0; --times) {
      Type(u"x\r");
      Expect(u"Invalid Password ");
      Press(kEnter);
    }
  }

  bool Boots() {
    return RunUntil([this] { return booted_; });
  }

  FakeSataDisk disk_;
  bool booted_ = false;
};

TEST_F(DrivePrompt, TheUserPasswordOpensTheDriveWhichIsFrozenBeforeTheBoot) {
  Journal journal;
  journal.Watch(NOTIFY_HDD_PASSWORD_PROMPT_BEGIN, "begin");
  journal.Watch(NOTIFY_HDD_PASSWORD_PROMPT_END, "end");
  journal.Watch(NOTIFY_IDE_SECURITY_READY, "ready");
  PowerOnLocked(false);
  EXPECT_TRUE(TextScreenShows(u"Fake Disk"));
  EXPECT_EQ(disk_.ReadFirstBlock(), Status::DeviceError);
  AnswerWrongly(2);
  Type(u"u\r");
  ASSERT_TRUE(Boots());
  EXPECT_OK(disk_.ReadFirstBlock());
  EXPECT_TRUE(Drive().StatusWord() & HddSecurityProtocol::kFrozen);
  EXPECT_EQ(gIdeSecurityDevices[0].Password.Bytes()[0], 0);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"begin", "end", "ready"}));
}

TEST_F(DrivePrompt, ThreeWrongPasswordsLeaveItLockedAndPostGoesOn) {
  PowerOnLocked(false);
  AnswerWrongly(3);
  Expect(kStaysLocked);
  Press(kEnter);
  EXPECT_TRUE(Boots());
  EXPECT_TRUE(Drive().IsLocked());
}

TEST_F(DrivePrompt, TheMasterPasswordCountsEvenAsTheFifthAttempt) {
  PowerOnLocked(true);
  AnswerWrongly(3);
  Expect(kMasterPrompt);
  AnswerWrongly(1);
  Type(u"m\r");
  EXPECT_TRUE(Boots());
  EXPECT_TRUE(gIdeSecurityDevices[0].MasterUnlocked);
}

TEST_F(DrivePrompt, EscLeavesAllFiveAttemptsToTheMasterPassword) {
  PowerOnLocked(true);
  Press(kEscape);
  Expect(kMasterPrompt);
  AnswerWrongly(4);
  Type(u"u\r");
  Expect(kStaysLocked);
}

TEST_F(DrivePrompt, ADriveThatTakesNoMoreAttemptsAsksForAPowerCycle) {
  PowerOnLocked(true);
  for (int i = 0; i < 4; ++i) IgnoreStatus(Drive().Unlock(DriveRole::User, Padded("x")));
  AnswerWrongly(1);
  Expect(u"Power-off the system and then power it on to unlock the drive");
  Press(kEnter);
  EXPECT_TRUE(Boots());
}

TEST(DrivePasswords, AreSetCheckedAndRemovedFromSetup) {
  const FakeSataDisk disk;
  StartSession();
  const SetupControlRecord& user =
      ControlOf(VariableIndex::IdeSecDev, IdeSecDevLayout::kUserPassword);
  const SetupControlRecord& master =
      ControlOf(VariableIndex::IdeSecDev, IdeSecDevLayout::kMasterPassword);
  EXPECT_EQ(SetupText(SaveIdeSecDevVariable(0)), u"Fake Disk");
  EXPECT_EQ(SetIdePasswordFromControl(ControlOf(VariableIndex::PasswordStore), u"a"),
            Status::Unsupported);
  EXPECT_EQ(ValidateIdePasswordControl(user), Status::Unsupported);

  ASSERT_OK(SetIdePasswordFromControl(user, u"secret"));
  RefreshIdeSecurityConfig();
  const auto config = GetVariableValue<IdeSecurityConfig>(VariableIndex::IdeSecDev);
  EXPECT_EQ((Order{config.DeviceCount, config.Enabled, config.Locked, config.UserPasswordSet,
                   config.MasterPasswordAllowed}),
            (Order{1, 1, 0, 1, 0}));
  EXPECT_TRUE(AtaSecurity(1).IsLocked()) << "at the next power-on";
  EXPECT_OK(ValidateIdePasswordControl(user));
  EXPECT_EQ(ValidateIdePasswordControl(master), Status::Unsupported);
  EXPECT_EQ(ValidateIdePasswordControl(user, u"wrong"), Status::Unsupported);

  ForgetDrivePasswords();
  EXPECT_EQ(SetIdePasswordFromControl(user, u""), Status::AccessDenied);
  EXPECT_OK(ValidateIdePasswordControl(user, u"secret"));
  EXPECT_OK(SetIdePasswordFromControl(user, u""));
  EXPECT_FALSE(AtaSecurity(1).IsLocked());

  FinishIdeSecurityOnce();
  EXPECT_EQ(SetIdePasswordFromControl(user, u"late"), Status::AccessDenied);
  const auto& messages = RecordMessageBoxes();
  SelectIdeDevice(1);
  EXPECT_EQ(SetIdePasswordFromControl(user, u"none"), Status::NotFound);
  EXPECT_EQ(messages,
            std::vector<std::u16string>{u"Setting password is not supported for this drive"});
}

TEST(DrivePasswords, ADriveThatAppearsLaterIsListedAndNamedByItsBus) {
  StartDriver();
  const FakeSataDisk disk;
  ASSERT_OK(board::InstallSecureDrives());
  EXPECT_EQ(kStored<IdeSecDevLayout>.ReadAs<IdeSecurityConfig>().value().DeviceCount, 1);
  const std::pair<uint32_t, std::u16string> names[] = {{1, u"P0:Fake Disk"},
                                                       {3, u"HDD0:Fake Disk"}};
  for (const auto& [bus, name] : names) {
    board::SecureDrives().front()->BusType = HddSecurityProtocol::Bus{bus};
    gIdeSecurityDevices.clear();
    EXPECT_EQ(SetupText(SaveIdeSecDevVariable(0)), name);
  }
}

TEST(DrivePasswordDialog, SetsAndRemovesTheDrivesPassword) {
  const auto submit = [](std::u16string_view keys) {
    Activate("Drive User Password");
    Type(keys);
    Answer("Ok");
  };
  FakeSataDisk disk;
  BootIntoSetup();
  Activate("Security");
  PressKeys({ScanCode::End, kEnter});

  submit(u"key\rkey\r");
  EXPECT_EQ(ValueOf("Password Protection"), "Enabled");

  submit(u"kez\r\r\r");
  EXPECT_TRUE(Shows("Invalid Current Password. Retry?"));
  Answer("Cancel");
  EXPECT_EQ(ValueOf("Password Protection"), "Enabled");

  submit(u"key\r\r\r");
  EXPECT_EQ(ValueOf("Password Protection"), "Disabled");
}

}  // namespace
}  // namespace qorv::test
