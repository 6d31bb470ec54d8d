#include "update/flash_hand_over.h"

#include <algorithm>

#include "engine/startup/entry.h"
#include "platform/bios_capsule.h"
#include "platform/build_settings.h"
#include "platform/efi/text_input.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/console_control.h"
#include "update/image_search.h"

namespace qorv {
namespace {

constexpr size_t kLongestField = 32;
constexpr size_t kLongestErrorText = 255;
// Lets the user see the full bar.
constexpr uint64_t kPauseAfterWriting = 500'000;

// The driver's callback has no argument.
FlashHandOver::ProgressHandler gOnFlashProgress;
const uint32_t* gFlashBlocksRemaining;
uint32_t gFlashBlocksInitial;

void EFIAPI UpdateFlashProgress() {
  const uint32_t written = gFlashBlocksInitial - *gFlashBlocksRemaining;
  if (written <= gFlashBlocksInitial) gOnFlashProgress(written, gFlashBlocksInitial);
}

void EFIAPI IgnoreProgress() {}

// Our own notifications, such as those of a network connection, wait until the chip is whole: they
// may allocate, and a failed allocation would halt the machine with the chip half written. The
// driver runs at our own TPL, so that it may wait for events of its own.
bool WriteChip(const LumoFlashProtocol& flash, const void* image) {
  const DeferredNotifications deferred;
  return flash.Flash(image, UpdateFlashProgress, LumoFlashProtocol::kCallArgument) == 0;
}

std::u16string DriverText(const char* text, size_t longest = kLongestField) {
  std::u16string wide;
  for (; text != nullptr && *text != 0 && wide.size() < longest; ++text) {
    wide += static_cast<uint8_t>(*text);
  }
  return wide;
}

bool IsComplete(const LumoFlashProtocol* flash) {
  return flash && flash->Check && flash->Flash && flash->Info && flash->Info->Flags &&
         flash->Info->BlocksRemaining;
}

// True when some handle had it.
bool UninstallEverywhere(LumoFlashProtocol& flash) {
  bool removed = false;
  for (const efi::Handle handle : LocateHandles<LumoFlashProtocol>()) {
    if (Succeeded(UninstallProtocol(handle, flash))) removed = true;
  }
  return removed;
}

std::vector<LumoFlashProtocol*> InstalledInterfaces() {
  std::vector<LumoFlashProtocol*> interfaces;
  for (const efi::Handle handle : LocateHandles<LumoFlashProtocol>()) {
    interfaces.push_back(HandleProtocol<LumoFlashProtocol>(handle));
  }
  return interfaces;
}

// A driver is told no length. It reads a whole chip's worth, from any offset that a capsule header
// can state.
Buffer PaddedForDriver(ByteSpan file) {
  constexpr size_t kLargestImageOffset = UINT16_MAX;
  Buffer padded = Buffer::Allocate(std::max(file.size(), kLargestImageOffset + kFlashSize));
  CopyBytes(padded, file);
  return padded;
}

// Keys pressed while it lives are lost.
class KeyLock {
 public:
  KeyLock() : locked_(Toggle()) { DropKeys(false); }
  KeyLock(const KeyLock&) = delete;
  ~KeyLock() {
    if (locked_) Toggle();
    DropKeys(true);
  }

 private:
  static bool Toggle() {
    auto* console = LocateProtocol<ConsoleControlProtocol>();
    return console && Succeeded(console->LockStdIn(console, kConsoleLockPassword));
  }
  static void DropKeys(bool verify) {
    IgnoreStatus(gSystemTable->ConIn->Reset(gSystemTable->ConIn, verify));
  }

  bool locked_;
};

}  // namespace

FlashHandOver::~FlashHandOver() {
  // A driver that can be unloaded takes its interface with it; any other stays in memory, unused.
  if (driver_) IgnoreStatus(gBootServices->UnloadImage(driver_));
  // Even a driver that failed to start may have left one, which leads into freed memory.
  if (auto* brought = BroughtInterface()) UninstallEverywhere(*brought);
  if (running_) IgnoreStatus(InstallOnNewHandle(*running_));
}

Status FlashHandOver::CheckBiosImage() {
  ImageSearch search;
  const ByteSpan image = file_.subspan(CapsuleImageOffset(file_).value_or(0));
  const auto driver = search.FindFfsFileSection(image, FlashDriverFileGuid, efi::SectionType::Pe32);
  if (!driver) return Status::NotFound;

  if (auto* running = LocateProtocol<LumoFlashProtocol>()) {
    // It would be taken for the new driver's.
    if (!UninstallEverywhere(*running)) return Status::AccessDenied;
    running_ = running;
  }
  return StartDriver(*driver);
}

Status FlashHandOver::StartDriver(ByteSpan image) {
  efi::Handle loaded = nullptr;
  const Status status =
      gBootServices->LoadImage(false, gImageHandle, nullptr, image.data(), image.size(), &loaded);
  // An image that verification refuses is in memory all the same.
  if (status == Status::SecurityViolation && loaded)
    IgnoreStatus(gBootServices->UnloadImage(loaded));
  RETURN_IF_ERROR(status);
  others_ = InstalledInterfaces();
  driverRan_ = true;
  RETURN_IF_ERROR(gBootServices->StartImage(loaded, nullptr, nullptr));
  driver_ = loaded;
  return Status::Success;
}

LumoFlashProtocol* FlashHandOver::BroughtInterface() const {
  if (!driverRan_) return nullptr;
  for (LumoFlashProtocol* flash : InstalledInterfaces()) {
    if (std::ranges::find(others_, flash) == others_.end()) return flash;
  }
  return nullptr;
}

Status FlashHandOver::ValidateBiosImage() {
  auto* flash = driver_ ? BroughtInterface() : nullptr;
  if (!IsComplete(flash)) return Status::NotFound;
  padded_ = PaddedForDriver(file_);
  if (!padded_) return Status::OutOfResources;
  *flash->Info->Flags = FLASH_CALL_FLAGS;
  if (flash->Check(padded_.data(), IgnoreProgress, LumoFlashProtocol::kCallArgument) != 0) {
    return Status::Unsupported;
  }
  accepting_ = flash;
  return Status::Success;
}

FirmwareIdentity FlashHandOver::Identity() const {
  const LumoFlashInfo& info = *accepting_->Info;
  return {DriverText(info.ModelName), DriverText(info.BiosVersion1) + DriverText(info.BiosVersion2),
          DriverText(info.BiosDate)};
}

Status FlashHandOver::FlashBiosImage(ProgressHandler onProgress, std::u16string& errorText) {
  const KeyLock lock;
  LumoFlashInfo& info = *accepting_->Info;
  gOnFlashProgress = onProgress;
  gFlashBlocksRemaining = info.BlocksRemaining;
  gFlashBlocksInitial = *gFlashBlocksRemaining;
  *info.Flags = FLASH_CALL_FLAGS;
  if (!WriteChip(*accepting_, padded_.data())) {
    errorText = DriverText(info.ErrorMessage, kLongestErrorText);
    return Status::Unsupported;
  }
  Stall(kPauseAfterWriting);
  return Status::Success;
}

}  // namespace qorv
