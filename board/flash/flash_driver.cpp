/*
 * Checks a firmware image and writes it to the flash chip block by block, with a way back. Flash
 * runs Check first, then saves each block's old contents in memory, writes the new ones and reads
 * them back; at the first mismatch UndoThrough restores what was saved. They work on gDriver, the
 * head of a chain to which InstallFlashDriver adds an entry and from which Unload takes one.
 */
#include "board/flash/flash_driver.h"

#include <bearssl_hash.h>

#include <array>
#include <string_view>
#include <utility>

#include "board/flash/flash_chip.h"
#include "board/model.h"
#include "platform/bios_capsule.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/protocols/lumo_flash.h"
#include "platform/status_code.h"

namespace qorv::board {
namespace {

using Digest = std::array<uint8_t, br_sha256_SIZE>;

// The contents of the first file of an image's first volume.
struct ImageSeal {
  static constexpr size_t kOffset = 100;
  static constexpr std::string_view kSignature = "QORVSEAL";

  std::array<char, 8> Signature;
  uint32_t ImageSize;
  Digest Sha256;  // of all the image's other bytes
};

constexpr uint32_t kDone = 0;
constexpr uint32_t kFailed = 1;

// Info points at Flags and BlocksRemaining in the same allocation, so an installed driver must not
// be moved.
struct FlashDriver {
  LumoFlashProtocol Protocol;
  LumoFlashInfo Info;
  const FlashChipProtocol* Chip;
  uint32_t Flags;
  uint32_t BlocksRemaining;
  efi::Handle Handle;
  FlashDriver* Previous;
};

// The protocol's functions are not told their instance; the one installed last is in use.
FlashDriver* gDriver;

uint32_t Fail(const char* reason) {
  DebugPrint("flash: %a\n", reason);
  // No later success clears this, so it has a meaning only after kFailed.
  gDriver->Info.ErrorMessage = reason;
  return kFailed;
}

// No length comes with the file. The setup pads a short one, which then fails its seal.
ByteSpan ImageOf(const void* file) {
  const auto* bytes = static_cast<const uint8_t*>(file);
  const auto header = ByteReader({bytes, sizeof(BiosCapsuleHeader)}).Read<BiosCapsuleHeader>();
  bytes += CapsuleImageOffset({bytes, header.FileSize}).value_or(0);
  // The length is the chip's, so the caller's buffer has to reach that far.
  return {bytes, size_t{gDriver->Chip->BlockCount} * gDriver->Chip->BlockSize};
}

bool IsSealIntact(ByteSpan image) {
  ByteReader in(image);
  in.Seek(ImageSeal::kOffset);
  const auto seal = in.Read<ImageSeal>();
  if (!SameBytes(BytesOf(seal.Signature), BytesOfRange(ImageSeal::kSignature)) ||
      seal.ImageSize != image.size()) {
    return false;
  }
  br_sha256_context hash;
  br_sha256_init(&hash);
  // The digest cannot cover itself. The seal starts at 100 and its digest at 112, so bytes 0 to
  // 111 and those from 144 on are hashed.
  for (const ByteSpan part :
       {image.first(ImageSeal::kOffset + offsetof(ImageSeal, Sha256)), in.Rest()}) {
    br_sha256_update(&hash, part.data(), part.size());
  }
  Digest digest{};
  br_sha256_out(&hash, digest.data());
  return digest == seal.Sha256;
}

uint32_t EFIAPI Check(const void* file, LumoFlashProtocol::Callback, size_t) {
  const FlashChipProtocol& chip = *gDriver->Chip;
  // Set on each check, so Flash, which calls this first, counts down from the full number.
  gDriver->BlocksRemaining = chip.BlockCount;
  if (gDriver->Flags != FLASH_CALL_FLAGS) return Fail("The request is not supported.");
  if (chip.BlockCount == 0) return Fail("There is no flash chip.");
  // The model compared is that of the driver's own label, not one read from the file.
  if (std::string_view(chip.BoardModel) != gDriver->Info.ModelName) {
    return Fail("The image is for another model.");
  }
  return IsSealIntact(ImageOf(file)) ? kDone : Fail("The image is damaged.");
}

bool WriteAndVerify(uint32_t block, ByteSpan contents, MutableByteSpan scratch) {
  // The size of scratch stands for the block size: with 64 KiB, block 3 starts at byte 196,608.
  const ByteSpan bytes = contents.subspan(block * scratch.size(), scratch.size());
  gDriver->Chip->WriteBlock(block, bytes.data());
  gDriver->Chip->ReadBlock(block, scratch.data());
  return SameBytes(bytes, scratch);
}

uint32_t UndoThrough(uint32_t lastBlock, ByteSpan previous, MutableByteSpan scratch) {
  bool restored = true;
  // The block that failed is included, since it may hold anything now. One that cannot be restored
  // does not end the loop, so the others still get their old contents.
  for (uint32_t block = 0; block <= lastBlock; ++block) {
    restored &= WriteAndVerify(block, previous, scratch);
  }
  return Fail(restored ? "A flash block could not be written. The previous firmware was restored."
                       : "A flash block could not be written. Keep the power on and try again.");
}

uint32_t EFIAPI Flash(const void* file, LumoFlashProtocol::Callback onProgress, size_t argument) {
  if (Check(file, onProgress, argument) != kDone) return kFailed;
  const FlashChipProtocol& chip = *gDriver->Chip;
  const ByteSpan image = ImageOf(file);
  // Both buffers are taken before the first write, so a lack of memory leaves the chip untouched.
  Buffer previous = Buffer::Allocate(image.size());
  Buffer scratch = Buffer::Allocate(chip.BlockSize);
  if (!previous || !scratch) return Fail("There is not enough memory.");

  DebugPrint("flash: writing\n");
  for (uint32_t block = 0; block < chip.BlockCount; ++block) {
    chip.ReadBlock(block, &previous[size_t{block} * chip.BlockSize]);
    if (!WriteAndVerify(block, image, scratch)) return UndoThrough(block, previous, scratch);
    // Counted before the callback, which thus finds 63 left after the first of 64 blocks and 0
    // after the last.
    --gDriver->BlocksRemaining;
    onProgress();
  }
  DebugPrint("flash: written\n");
  return kDone;
}

Status EFIAPI Unload(efi::Handle) {
  // While the protocol cannot be withdrawn it may still be called, so the driver then stays
  // allocated and in use.
  RETURN_IF_ERROR(UninstallProtocol(gDriver->Handle, gDriver->Protocol));
  FreePool(std::exchange(gDriver, gDriver->Previous));
  return Status::Success;
}

}  // namespace

Status InstallFlashDriver(const FirmwareLabel& label) {
  const auto* chip = LocateProtocol<FlashChipProtocol>();
  if (chip == nullptr) return Status::Unsupported;
  auto* driver = static_cast<FlashDriver*>(AllocateZeroPool(sizeof(FlashDriver)));
  if (driver == nullptr) return Status::OutOfResources;
  driver->Protocol = {.Info = &driver->Info, .Flash = Flash, .Check = Check};
  driver->Info = {.BiosVersion1 = label.Version1,
                  .BiosVersion2 = label.Version2,
                  .BiosDate = label.Date,
                  .Flags = &driver->Flags,
                  .BlocksRemaining = &driver->BlocksRemaining,
                  .ModelName = label.Model,
                  .ErrorMessage = ""};
  driver->Chip = chip;
  // In place before the protocol is published, as its functions need gDriver from the first call.
  driver->Previous = std::exchange(gDriver, driver);
  return InstallProtocol(driver->Handle, driver->Protocol);
}

Status StartFlashDriver(efi::Handle image, const FirmwareLabel& label) {
  HandleProtocol<efi::LoadedImageProtocol>(image)->Unload = Unload;
  return InstallFlashDriver(label);
}

Status InstallResidentFlashDriver() {
  static FirmwareLabel label;
  // The model is the one field of the label that Check compares.
  CopyBytes(MutableBytesOf(label.Model), BytesOf(kBoardModel));
  return InstallFlashDriver(label);
}

}  // namespace qorv::board
