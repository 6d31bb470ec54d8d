#include "engine/boot/launch.h"

#include "engine/boot/bbs_popup.h"
#include "engine/boot/boot_control_action.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/device_names.h"
#include "engine/boot/drive_names.h"
#include "engine/post/post_state.h"
#include "engine/screen/graphics_screen.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_console.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/form_tables.h"
#include "forms/control_copy.h"
#include "forms/special_controls.h"
#include "platform/efi/disk_io.h"
#include "platform/efi/loaded_image.h"
#include "platform/efi/shell.h"
#include "platform/efi/usb_io.h"
#include "platform/handles.h"
#include "platform/protocols/boot_handover.h"
#include "tests/boot/fake_devices.h"
#include "tests/firmware/display.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/support/pool_copy.h"

namespace qorv::test {
namespace {

using Entries = std::vector<std::string>;

constexpr Variable kBootCurrent{u"BootCurrent", efi::kGlobalVariable};
constexpr const char* kDefaultFile = "EFI/BOOT/BOOTX64.EFI";

Bytes ShortForm(const AttachedVolume& volume, std::u16string_view file) {
  return FileNode(
      file, Node(Kind::HardDrive,
                 Copy(FindDevicePathNode(DevicePathOf(volume.Handle), Kind::HardDrive)->Data())));
}

class Launch : public testing::Test {
 protected:
  Launch() { StartDriver(); }

  // The program notes its name and ends with `result`.
  void AddProgram(const AttachedVolume& volume, const char* file, const std::string& name,
                  Status result = Status::Success, Status verdict = Status::Success) {
    const auto run = [=, this](efi::Handle) {
      journal_.Entries.push_back(name);
      return result;
    };
    WriteHostFile(volume.Folder / file, HostImage(name, run, verdict));
  }

  Status Boot(const Bytes& path) { return LaunchBootOption(path, {}, LaunchErrors::Reported); }

  Journal journal_;
};

TEST_F(Launch, AnImageRunsWithItsOptionsBetweenTheNotifications) {
  const AttachedVolume disk = AttachVolume("disk", {.Attachment = Bus::Sata});
  WriteHostFile(disk.Folder / "os.efi", HostImage("os", [&](efi::Handle image) {
                  const auto* self = HandleProtocol<efi::LoadedImageProtocol>(image);
                  journal_.Entries.emplace_back(static_cast<const char*>(self->LoadOptions),
                                                self->LoadOptionsSize);
                  EXPECT_EQ(kBootCurrent.ReadAs<uint16_t>(), 5);
                  EXPECT_EQ(CurrentTpl(), efi::Tpl::Application);
                  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_BOOTING);
                  EXPECT_FALSE(IsConsoleCursorVisible());
                  SignalProtocolGuid(efi::kShellProtocol);
                  EXPECT_TRUE(IsConsoleCursorVisible());
                  return Status::Aborted;
                }));
  StoreOption(5, kActive, ShortForm(disk, u"\\os.efi"), Bytes{'h', 'i'});
  ASSERT_OK(EnumerateLoadOptions());
  journal_.WatchGroup(efi::kReadyToBootGroup, "ready");
  journal_.Watch(NOTIFY_BOOT_IMAGE_START, "start");
  journal_.Watch(NOTIFY_BOOT_ATTEMPT_RETURNED, "returned");
  const BootFlowState state = gBootFlowState;

  EXPECT_EQ(BootOptionByNumber(6), Status::NotFound);
  EXPECT_EQ(BootOptionByNumber(5), Status::Aborted);
  EXPECT_EQ(journal_.Take(), (Entries{"ready", "start", "hi", "returned"}));
  EXPECT_FALSE(kBootCurrent.Exists());
  EXPECT_EQ(gBootFlowState, state);

  const RaisedTpl raised(efi::Tpl::Callback);
  EXPECT_EQ(BootOptionByNumber(5), Status::Aborted);
  EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
}

TEST_F(Launch, TheImageGetsTheLogosResolutionWhenThereWasALogo) {
  const AttachedVolume stick = AttachVolume("stick");
  AddProgram(stick, kDefaultFile, "os");
  const auto widthAfterBoot = [&](Resolution logo) {
    gRememberedResolution = logo;
    EXPECT_OK(Boot(Copy(DevicePathOf(stick.Handle))));
    return Screen().Width;
  };
  const size_t usual = widthAfterBoot({});
  EXPECT_GT(usual, 800);
  EXPECT_EQ(widthAfterBoot({800, 600}), 800);
}

TEST_F(Launch, OnlyAPathThatEndsAtAFileSystemFallsBackToItsDefaultFile) {
  const AttachedVolume stick = AttachVolume("stick");
  AddProgram(stick, kDefaultFile, "default");
  EXPECT_EQ(Boot(FileNode(u"\\missing.efi", DevicePathOf(stick.Handle))), Status::NotFound);
  EXPECT_EQ(LaunchBootOption(FileNode(u"\\missing.efi"), {}, LaunchErrors::Silent),
            Status::NotFound);
  EXPECT_EQ(Boot(Node(Kind::HardDrive, {1, 2})), Status::NotFound);
  EXPECT_EQ(Boot(FakeLegacyBios::OptionPath(efi::BbsDeviceType::HardDisk)), Status::NotFound);
  EXPECT_TRUE(journal_.Entries.empty());
  EXPECT_OK(Boot(Copy(DevicePathOf(stick.Handle))));
  EXPECT_EQ(journal_.Take(), Entries{"default"});
}

TEST_F(Launch, ARefusedImageIsReportedAndUnloaded) {
  const AttachedVolume stick = AttachVolume("stick");
  AddProgram(stick, kDefaultFile, "unsigned", Status::Success, Status::SecurityViolation);
  const size_t images = LoadedImageCount();
  StartMachine(
      [&] { EXPECT_EQ(Boot(Copy(DevicePathOf(stick.Handle))), Status::SecurityViolation); });
  ASSERT_TRUE(RunUntil([] { return TextScreenShows(u"Secure Boot Violation"); }));
  Press(kEnter);
  EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
  EXPECT_EQ(LoadedImageCount(), images);
}

Status EFIAPI DescribeStick(efi::UsbIoProtocol*, efi::UsbDeviceDescriptor* descriptor) {
  *descriptor = {.IdVendor = 0x1234, .IdProduct = 0x5678, .StrSerialNumber = 3};
  return Status::Success;
}

Status EFIAPI DescribeStorage(efi::UsbIoProtocol*, efi::UsbInterfaceDescriptor* descriptor) {
  *descriptor = {.InterfaceClass = 8, .InterfaceSubClass = 6, .InterfaceProtocol = 0x50};
  return Status::Success;
}

Status EFIAPI GiveSerialNumber(efi::UsbIoProtocol*, uint16_t, uint8_t, char16_t** text) {
  *text = PoolCopy(u"A1").release();
  return Status::Success;
}

Status EFIAPI GiveLanguages(efi::UsbIoProtocol*, uint16_t** languages, uint16_t* size) {
  static uint16_t english = 0x409;
  *languages = &english;
  *size = sizeof(english);
  return Status::Success;
}

TEST_F(Launch, UsbShortFormsFindTheStickOnAnyPort) {
  const AttachedVolume stick = AttachVolume("stick");
  AddProgram(stick, kDefaultFile, "stick");
  efi::UsbIoProtocol usb{.GetDeviceDescriptor = DescribeStick,
                         .GetInterfaceDescriptor = DescribeStorage,
                         .GetStringDescriptor = GiveSerialNumber,
                         .GetSupportedLanguages = GiveLanguages};
  efi::DiskIoProtocol diskIo{};
  efi::Handle device = nullptr;
  void* opened = nullptr;
  ASSERT_OK(InstallProtocol(device, usb));
  ASSERT_OK(InstallProtocol(device, diskIo));
  ASSERT_OK(gBootServices->OpenProtocol(device, &efi::DiskIoProtocol::kGuid, &opened,
                                        NewImageHandle(), stick.Handle,
                                        efi::kOpenByChildController));
  const size_t images = LoadedImageCount();

  const std::pair<Bytes, Status> cases[] = {
      {Node(Kind::UsbClass, Bytes(7, 0xFF)), Status::Success},
      {Node(Kind::UsbClass, {0x34, 0x12, 0xFF, 0xFF, 8, 6, 0xFF}), Status::Success},
      {Node(Kind::UsbClass, {0x35, 0x12, 0xFF, 0xFF, 8, 6, 0xFF}), Status::NotFound},
      {Node(Kind::UsbClass, {0xFF, 0xFF, 0xFF, 0xFF, 3, 0xFF, 0xFF}), Status::NotFound},
      {Node(Kind::UsbClass, Bytes(4, 0xFF)), Status::NotFound},
      {Node(Kind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'A', 0, '1', 0}), Status::Success},
      {Node(Kind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'A', 0}), Status::NotFound},
      {Node(Kind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56}), Status::NotFound},
  };
  for (const auto& [path, result] : cases)
    EXPECT_EQ(Boot(path), result) << testing::PrintToString(path);
  EXPECT_EQ(LoadedImageCount(), images);
}

TEST_F(Launch, AFileIsTriedOnEachFileSystemUntilItSucceeds) {
  EXPECT_EQ(BootFileFromFileSystems(u"\\tool.efi"), Status::Unsupported);
  AttachVolume("empty");
  AddProgram(AttachVolume("a"), "tool.efi", "fails", Status::LoadError);
  AddProgram(AttachVolume("b"), "tool.efi", "works");
  AddProgram(AttachVolume("c"), "tool.efi", "spare");
  EXPECT_OK(BootFileFromFileSystems(u"\\tool.efi"));
  EXPECT_EQ(journal_.Take(), (Entries{"fails", "works"}));
}

Status EFIAPI PlatformLaunch() { return Status::Timeout; }

TEST_F(Launch, AFastBootIsHandedToThePlatform) {
  gBootFlowCondition = BootFlowCondition::FastBoot;
  EXPECT_EQ(Boot(FileNode(u"\\os.efi")), Status::Unsupported);
  BootHandoverProtocol handover{PlatformLaunch};
  ASSERT_OK(InstallOnNewHandle(handover));
  EXPECT_EQ(Boot(FileNode(u"\\os.efi")), Status::Timeout);
  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_BOOTING);
}

TEST_F(Launch, TheTextMenuScrollsAndItsChoiceFallsBackToTheOtherItems) {
  const AttachedVolume disk = AttachVolume("disk", {.Attachment = Bus::Sata});
  AddProgram(disk, "os.efi", "os");
  for (uint16_t number = 1; number <= 12; ++number)
    StoreOption(number, kActive,
                ShortForm(disk, number == 3 || number == 4 ? u"\\os.efi" : u"\\none.efi"));
  ASSERT_OK(EnumerateLoadOptions());
  gBootOptions[1].Description = u"A name that is much too long to fit";
  ASSERT_OK(PrepareBootMenu());
  StartMachine(ShowBbsPopupMenu);
  RunFor(1s);
  const auto at = [](size_t column, size_t row) {
    return gScreenBuffer.Characters[CellAt(column, row)];
  };
  EXPECT_TRUE(TextScreenShows(u"  A name that is much too l...   │"));
  EXPECT_EQ(at(50, 17), glyph::kDownTriangle);
  EXPECT_EQ(at(50, 10), u' ');

  for (int i = 0; i < 8; ++i) Press(ScanCode::Down);
  EXPECT_EQ(at(27, 17), u'9');
  EXPECT_EQ(gScreenBuffer.Attributes[CellAt(20, 17)], kHighlightAttribute);
  EXPECT_EQ(at(50, 10), glyph::kUpTriangle);
  for (int i = 0; i < 8; ++i) Press(ScanCode::Down);
  EXPECT_EQ(at(50, 17), u' ');
  PressKeys({ScanCode::Up, kEnter});
  EXPECT_EQ(gBootMenuSelection, 10);

  BootSelectedMenuItem();
  EXPECT_EQ(journal_.Take(), Entries{"os"});
  EXPECT_EQ(BootMenuItem(12), Status::OutOfResources);
}

struct RecordingHost final : BootActionHost {
  void OnSaveAnswered(bool saved) override { Calls += saved ? "saved " : "declined "; }
  void OnBootStarting() override { Calls += "starting "; }
  void OnBootReturned() override { Calls += "returned "; }
  void RunExitAction(uint16_t) override { Calls += "exit "; }

  std::string Calls;
};

// A copy of the first link that stands for an item of the variable's list.
ControlCopy SpecialLink(VariableIndex variable) {
  for (const SetupPageRecord* page : gPageList) {
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (control.Type != CONTROL_TYPE_REF ||
          FindSpecialCondition(control).VariableIndex != ToUnderlying(variable))
        continue;
      ControlCopy copy(control);
      FindSpecialCondition(*copy).SetItem(0);
      return copy;
    }
  }
  return {};
}

TEST(BootControlAction, BootsUnlessAResetIsDueAndSaysWhenAToolIsMissing) {
  const AttachedVolume stick = AttachVolume("stick");
  RecordingHost host;
  const auto program = HostImage("program", [&](efi::Handle) {
    host.Calls += "program ";
    return Status::Success;
  });
  WriteHostFile(stick.Folder / kDefaultFile, program);
  StartSession();
  const auto act = [&](VariableIndex list, std::initializer_list<Keystroke> keys = {}) {
    StartMachine(
        [&] { host.Calls += HandleBootControlAction(*SpecialLink(list), host) ? "yes" : "no"; });
    RunFor(1s);
    PressKeys(keys);
    EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
    return std::exchange(host.Calls, {});
  };
  EXPECT_EQ(act(VariableIndex::BootNowCount), "starting program returned yes");
  EXPECT_EQ(act(VariableIndex::ExitAction), "exit yes");
  EXPECT_EQ(act(VariableIndex::ShellLaunch, {kEnter}), "starting returned no");
  WriteHostFile(stick.Folder / "EFI/BOOT/shell.efi", program);
  EXPECT_EQ(act(VariableIndex::ShellLaunch), "starting program returned yes");
  gResetAfterSetup = true;
  EXPECT_EQ(act(VariableIndex::BootNowCount, {ScanCode::Right, kEnter}), "declined no");
  EXPECT_EQ(act(VariableIndex::ShellLaunch, {kEnter}), "saved yes");
}

TEST(OptionNames, TellTheDriveAndItsSize) {
  const FakeSataDisk disk;
  const AttachedVolume partition = AttachVolume("disk", {.Attachment = Bus::Sata});
  StoreOption(1, kActive, ShortForm(partition, u"\\os.efi"));
  StoreOption(2, kActive, Copy(DevicePathOf(partition.Handle)));
  StoreOption(3, kActive, Node(Kind::HardDrive, Bytes(38, 7)));
  StartSession();
  RenameBootOptions();
  EXPECT_EQ(FindBootOption(1)->Description, u"Option 1 (P1: Fake Disk)");
  EXPECT_EQ(FindBootOption(2)->Description, u"Option 2 (476940MB) ");
  EXPECT_EQ(FindBootOption(3)->Description, u"Option 3 (Drive not present)");
}

TEST(OptionNames, DevicePathsInWords) {
  StartDriver();
  std::array<efi::HddInfo, 1> channels{};
  channels[0].Identify[1][76] = 0x06;
  const Bytes pci = Node(Kind::Pci, {2, 0x1F}, Node(Kind::Acpi, Bytes(8)));
  const Bytes atapi = Node(Kind::Atapi, {1, 0, 0, 0}, pci);
  const struct {
    Bytes Path;
    uint16_t BbsIndex;
    std::optional<std::u16string> Name;
    std::u16string ShortText;
  } cases[] = {
      {pci, 0, {}, u"PCI(1F|2)\\"},
      {atapi, 1, u"Secondary Master", u"PCI(1F|2)\\ATA(Sec,Ma)\\"},
      {atapi, 2, u"SATA 2", u"PCI(1F|2)\\ATA(Sec,Ma)\\"},
      {atapi, 200, u"Secondary Master", u"PCI(1F|2)\\ATA(Sec,Ma)\\"},
      {Node(Kind::Scsi, {17, 0, 1, 0}, Node(Kind::Usb, {3, 0})), 0, u"SCSI 17 LUN 1",
       u"USB(3,0)\\SCSI(11,1)\\"},
      {Node(Kind::MacAddress, {0x52, 0x54, 0, 0x12, 0xAB, 0x0C, 0, 0}), 0, u"Mac: 52540012AB0C",
       u"DevicePath(Type 3, SubType b)"},
      {Node(Kind::UsbClass, {0, 0, 0, 0, 8, 0, 0}), 0, u"USB 8h - Mass Storage Device",
       u"DevicePath(Type 3, SubType f)"},
      {FileNode(u"\\a.efi", Node(Kind::HardDrive, Bytes(38, 1))),
       0,
       {},
       u"HD(Part16843009,Sig01010101)\\a.efi"},
  };
  for (const auto& [path, index, name, shortText] : cases) {
    EXPECT_EQ(DevicePathToBootName(path, index, channels), name);
    EXPECT_EQ(DevicePathToShortText(path), shortText);
  }
}

}  // namespace
}  // namespace qorv::test
