/*
 * Builds the simulated machine that whole-system tests boot, and answers what became of it. The
 * flash is a block of memory filled with one old value, so that comparing it with that value and
 * with the update file tells untouched, complete and partial writes apart. Protocols, their data
 * and the server are static because the machine goes on using them after the functions that attach
 * them return.
 */
#include "tests/system/workbench.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "board/flash/flash_chip.h"
#include "board/flash/flash_driver.h"
#include "board/model.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/disk_info.h"
#include "platform/handles.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/images.h"
#include "tests/firmware/machine.h"
#include "tests/support/printers.h"
#include "tests/support/update_server.h"

namespace qorv::test {
namespace {

// Together, the size of the image that program.cmake makes.
constexpr uint32_t kBlockSize = 16 << 10;
constexpr uint32_t kBlockCount = 4;
constexpr uint8_t kOldByte = 0x5A;

std::vector<uint8_t> gFlash(size_t{kBlockSize} * kBlockCount, kOldByte);
bool gLoaderStarted;
bool gFlashBlockWritten;

void EFIAPI ReadBlock(uint32_t block, uint8_t* bytes) {
  std::copy_n(&gFlash[size_t{block} * kBlockSize], kBlockSize, bytes);
}

// The flag goes up before the copy, so IsFlashBeingWritten already holds during the first block.
void EFIAPI WriteBlock(uint32_t block, const uint8_t* bytes) {
  gFlashBlockWritten = true;
  std::copy_n(bytes, kBlockSize, &gFlash[size_t{block} * kBlockSize]);
}

std::vector<uint8_t> Capsule() { return ReadHostFile(BuildPath("workbench/update.cap")); }

Status RunLoader(efi::Handle) {
  gLoaderStarted = true;
  StopMachine(MachineState::Halted);
}

Status RunFlashDriver(efi::Handle image) {
  static board::FirmwareLabel label;
  CopyBytes(MutableBytesOf(label.Model), BytesOf(board::kBoardModel));
  return board::StartFlashDriver(image, label);
}

// Fills protocol slots of different signatures: the compiler deduces the arguments from the type
// of each slot. It leaves output parameters untouched, so a read succeeds without changing the
// buffer.
template <typename... Arguments>
Status EFIAPI Succeed(Arguments...) {
  return Status::Success;
}

// In ATA identify data, a rotation rate of 1 means a medium that does not rotate. No other word is
// set.
Status EFIAPI IdentifyAsSsd(efi::DiskInfoProtocol*, void* data, uint32_t*) {
  constexpr size_t kRotationRateWord = 217;
  static_cast<uint16_t*>(data)[kRotationRateWord] = 1;
  return Status::Success;
}

void ReportEndlessLoop(int) {
  std::fputs("the machine spins without waiting\n", stderr);
  __sanitizer_print_stack_trace();
  _exit(EXIT_FAILURE);
}

}  // namespace

void AssembleWorkbench() {
  // The board's own chip, which has no blocks on the host, comes second and is not used.
  static board::FlashChipProtocol chip{board::kBoardModel, kBlockSize, kBlockCount, ReadBlock,
                                       WriteBlock};
  ASSERT_OK(InstallOnNewHandle(chip));
  HostImage(std::string("flash driver\n") + board::kBoardModel, RunFlashDriver);

  for (const AttachedVolume& drive : {AttachVolume("stick"), AttachVolume("disk1", {Bus::Sata}),
                                      AttachVolume("disk2", {Bus::Sata})}) {
    // This is the default path from which UEFI firmware boots an x64 drive that has no boot option
    // of its own.
    WriteHostFile(drive.Folder / "EFI/BOOT/BOOTX64.EFI", HostImage("loader", RunLoader));
  }
  WriteHostFile(StickFolder() / "UPDATE.CAP", Capsule());
}

void AttachSsd() {
  static efi::BlockIoMedia media{.MediaPresent = true, .BlockSize = 512, .LastBlock = 4095};
  static efi::BlockIoProtocol blocks{1, &media, Succeed, Succeed, Succeed, Succeed};
  static efi::DiskInfoProtocol info{efi::kDiskInfoAhci, Succeed, IdentifyAsSsd, Succeed, Succeed};
  // The node holds port 0, then 0xFFFF for a drive attached without a port multiplier, then
  // logical unit 0.
  static auto path = AppendDevicePathNode({}, efi::DevicePathKind::Sata,
                                          ByteWriter().Le16(0).Le16(0xFFFF).Le16(0).Span());
  efi::Handle drive = nullptr;
  // The handle starts out null, so this call creates it and the next two add their protocols to
  // the same drive.
  ASSERT_OK(InstallProtocol(drive, efi::DevicePath::kGuid, path.data()));
  ASSERT_OK(InstallProtocol(drive, blocks));
  ASSERT_OK(InstallProtocol(drive, info));
}

void AttachUpdateServer() {
  static NetworkPort port;
  static UpdateServer server(port);
  server.Files["/pub/QORV/mb/idx/SKL/private/K881LX-P.idx"] =
      ToBytes("<version> 1104\r\n<release-date> 1/1/2019\r\n<path> /pub/update.zip\r\n");
  server.Files["/pub/update.zip"] = Zipped(Capsule(), "UPDATE.CAP");
}

std::filesystem::path StickFolder() { return StateFolder() / "stick"; }

bool LoaderHasStarted() { return gLoaderStarted; }

bool IsFlashBeingWritten() {
  return gFlashBlockWritten && DebugLog().find("flash: written") == std::string::npos;
}

bool AsksForPassword() { return DebugLog().find("Enter Password") != std::string::npos; }

FlashContents ContentsOfFlash() {
  if (std::ranges::count(gFlash, kOldByte) == std::ssize(gFlash)) return FlashContents::Old;
  // Compares from the end, because the capsule may carry more in front of the image. It must be at
  // least as long as the flash, 4 blocks of 16 KiB.
  const bool isNew = std::equal(gFlash.rbegin(), gFlash.rend(), Capsule().rbegin());
  return isNew ? FlashContents::New : FlashContents::Mixed;
}

// Each call replaces what was left of the old minute. The timer fires once, as no interval is set,
// and a forked child does not inherit it, so a boot's process must call this itself.
void FeedWatchdog() {
  constexpr itimerval kMinute{.it_value = {.tv_sec = 60}};
  std::signal(SIGPROF, ReportEndlessLoop);
  setitimer(ITIMER_PROF, &kMinute, nullptr);
}

// A value that is set but does not start with a number makes std::stoul throw.
size_t Setting(const char* name, size_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::stoul(text) : otherwise;
}

}  // namespace qorv::test
