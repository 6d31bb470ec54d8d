#include "board/boot/boot_options.h"
#include "board/programs/shell/commands.h"
#include "engine/boot/boot_order.h"
#include "platform/console.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "tests/boot/boot_support.h"
#include "tests/firmware/display.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"

namespace qorv::test {
namespace {

AttachedVolume AttachBootable(const std::string& name, const VolumeOptions& options) {
  const AttachedVolume volume = AttachVolume(name, options);
  WriteHostFile(volume.Folder / "EFI/BOOT/BOOTX64.EFI", {1});
  return volume;
}

std::u16string ListedOptions() {
  std::u16string list;
  for (const uint16_t number : StoredBootOrder())
    list += ParseLoadOption(ReadNumberedVariable(u"Boot", number))->Description + u", ";
  return list;
}

TEST(BoardBootOptions, FollowTheMediaAndLeaveTheUsersChoicesAlone) {
  InNewBoot([] {
    StoreOption(0, kHidden, Node(Kind::FirmwareFile, Bytes(16, 1)));
    ASSERT_OK(WriteNumberedVariable(u"Key", 0, BytesOf(efi::KeyOption{})));
    StoreOption(1);
    StoreOrder({0, 1});
    AttachBootable("stick", {.Label = u"RESCUE"});
    AttachBootable("disk", {.Attachment = Bus::Sata});
    AttachVolume("data");
    ASSERT_OK(board::InstallBootOptions());
    EXPECT_EQ(ListedOptions(), u"Option 1, UEFI OS, UEFI: RESCUE, ");
    EXPECT_FALSE(ReadNumberedVariable(u"Key", 0));

    StoreOrder({2, 1, 0});
    const size_t writes = gVariableWriteFault.Attempts();
    ASSERT_OK(board::InstallBootOptions());
    EXPECT_EQ(gVariableWriteFault.Attempts(), writes);
    EXPECT_EQ(ParseOrder(kDefaultBootOrderVariable.Value()), (Order{0, 1, 2}));
  });
  ASSERT_OK(board::InstallBootOptions());
  EXPECT_EQ(ListedOptions(), u"Option 1, UEFI OS, ");
}

TEST(Shell, ListsShowsAndRunsFiles) {
  const AttachedVolume stick = AttachVolume("stick");
  WriteHostFile(stick.Folder / "docs/note.txt", {'h', 'i', 0x1B, '\r', '\n'});
  WriteHostFile(stick.Folder / "tool.efi", HostImage("tool", [](efi::Handle image) {
                  PrintText(static_cast<const char16_t*>(
                      HandleProtocol<efi::LoadedImageProtocol>(image)->LoadOptions));
                  return Status::Aborted;
                }));
  const efi::Handle shell = NewImageHandle();
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"map", u"fs0: STICK"},          {u" LS  fs0:/docs ", u"5  note.txt"},
      {u"type docs\\note.txt", u"hi."}, {u"run tool.efi -v", u"tool.efi -vrun: Aborted"},
      {u"ls fs1:", u"ls: No mapping"},  {u"dance", u"'dance' is no command"},
  };
  for (const auto& [line, answer] : cases) {
    OpenTextConsole();
    EXPECT_EQ(board::RunCommandLine(shell, line), board::ShellState::Running);
    std::u16string screen;
    for (const std::u16string& row : TextConsoleRows()) screen += row;
    EXPECT_NE(screen.find(answer), screen.npos) << Narrow(screen);
  }
  EXPECT_EQ(board::RunCommandLine(shell, u"exit"), board::ShellState::Finished);
}

}  // namespace
}  // namespace qorv::test
