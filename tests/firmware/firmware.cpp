/*
 * Puts the host's firmware together and runs boots on it. InstallFirmware must come first: it
 * fills the service tables, binds them for the platform code and adds the devices. After that,
 * StartDriver brings the board up on the caller's stack, while PowerOn hands the whole boot to the
 * machine. InNewBoot forks, so that a boot's memory vanishes with its process and the parent
 * carries on from the stored variables. The rest are helpers for host files, for the UEFI way of
 * returning data and for ending a test.
 */
#include "tests/firmware/firmware.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>

#include "board/loader.h"
#include "platform/handles.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/images.h"
#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

efi::SystemTable gSystem;
efi::BootServices gBoot;
efi::RuntimeServices gRuntime;
efi::DxeServices gDxe;
std::vector<efi::ConfigurationTable> gTables;

// Replaces the table with the same GUID, if there is one; a null `table` just removes it.
Status EFIAPI InstallConfigurationTable(const Guid* vendor, void* table) {
  std::erase_if(gTables, [&](const auto& entry) { return entry.Vendor == *vendor; });
  if (table != nullptr) gTables.push_back({*vendor, table});
  // The vector may have moved its storage, so the system table needs the new pointer along with
  // the count.
  gSystem.ConfigurationTables = gTables.data();
  gSystem.ConfigurationTableCount = gTables.size();
  return Status::Success;
}

Status EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (data == nullptr || size == 0) return Status::InvalidParameter;
  *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const uint8_t*>(data), size));
  return Status::Success;
}

void FillTables() {
  // The major version sits in the upper half and the minor one, times ten, in the lower: 2.7 is
  // 0x20046.
  constexpr uint32_t kRevision = 2 << 16 | 70;
  gSystem = {.Header = {.Revision = kRevision, .HeaderSize = sizeof(gSystem)},
             .FirmwareVendor = u"Host firmware",
             .Runtime = &gRuntime,
             .Boot = &gBoot};
  gBoot.Header = {.Revision = kRevision, .HeaderSize = sizeof(gBoot)};
  gRuntime.Header = {.Revision = kRevision, .HeaderSize = sizeof(gRuntime)};
  gBoot.InstallConfigurationTable = InstallConfigurationTable;
  gBoot.CalculateCrc32 = CalculateCrc32;
  gBoot.SetWatchdogTimer = Answer;
  AddMemoryServices(gBoot);
  AddEventServices(gBoot);
  AddProtocolServices(gBoot);
  AddImageServices(gBoot);
  AddVariableServices(gRuntime);
  AddClockServices(gRuntime);
  AddVolumeServices(gDxe);
  // Has to follow the assignment to gSystem above, which clears the pointer and count of the
  // configuration tables.
  IgnoreStatus(InstallConfigurationTable(&efi::DxeServices::kGuid, &gDxe));
}

// Loads the built volume unless the test has already set one of its own.
efi::Handle PrepareBoard() {
  if (!HasMachineFile("volume"))
    SetMachineFile("volume", ReadHostFile(BuildPath("generated/host.fv")));
  return NewImageHandle();
}

}  // namespace

void InstallFirmware() {
  // Creates the folder now, ahead of a fork in InNewBoot; otherwise each child would make one of
  // its own and files would not survive a boot.
  StateFolder();
  FillTables();
  BindServices(&gSystem);
  InstallHiiDatabase();
  InstallHiiFont();
  InstallHiiConfigRouting();
  InstallTextServices();
  InstallDisplay();
  InstallKeyboard();
  InstallTextConsole();
  // Comes last because the checksum covers fields that earlier steps fill in.
  UpdateTableCrc(gSystem.Header);
}

void StartDriver() {
  if (Failed(board::BringUp(PrepareBoard()))) Violation("the board did not come up");
}

void PowerOn() {
  StartMachine([board = PrepareBoard()] { IgnoreStatus(board::BoardMain(board)); });
}

void InNewBoot(const std::function<void()>& boot) {
  // Output still buffered at the fork would be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    ReloadVariables();
    boot();
    std::fflush(nullptr);
    // Skips the exit handlers and static destructors inherited from the test, and stream flushing
    // too, hence the flush above.
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  // Not 0, so that a failed fork or wait cannot pass for a good boot. A child killed by a signal,
  // as after Violation, gives a nonzero outcome as well.
  int outcome = -1;
  waitpid(child, &outcome, 0);
  EXPECT_EQ(outcome, 0) << "a boot failed; its own report is above";
  // The parent's copy of the variables dates from before the fork.
  ReloadVariables();
}

const std::filesystem::path& StateFolder() {
  static const std::filesystem::path folder = [] {
    std::string name = std::filesystem::temp_directory_path() / "qorv-test-XXXXXX";
    // mkdtemp replaces the X's in place, so `name` now holds the real folder.
    if (mkdtemp(name.data()) == nullptr) Violation("cannot make " + name);
    return name;
  }();
  return folder;
}

std::filesystem::path SourcePath(const std::filesystem::path& relative) {
  return QORV_SOURCE_DIR / relative;
}

std::filesystem::path BuildPath(const std::filesystem::path& relative) {
  return QORV_BUILD_DIR / relative;
}

std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Violation("cannot read " + path.string());
  std::vector<uint8_t> contents(std::filesystem::file_size(path));
  in.read(reinterpret_cast<char*>(contents.data()), std::ssize(contents));
  return contents;
}

void WriteHostFile(const std::filesystem::path& path, const std::vector<uint8_t>& contents) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(contents.data()), std::ssize(contents));
}

Status CopyOut(ByteSpan value, size_t* size, void* buffer) {
  // The size is set to the full length in either case. A 24-byte value with room for 10 gives 24
  // and BufferTooSmall, and a second call with 24 succeeds. An empty value needs no buffer.
  if (std::exchange(*size, value.size()) < value.size()) return Status::BufferTooSmall;
  if (buffer == nullptr && !value.empty()) return Status::InvalidParameter;
  CopyBytes({static_cast<uint8_t*>(buffer), value.size()}, value);
  return Status::Success;
}

void Violation(const std::string& what) {
  std::fprintf(stderr, "host firmware: %s\n", what.c_str());
  std::abort();
}

}  // namespace qorv::test
