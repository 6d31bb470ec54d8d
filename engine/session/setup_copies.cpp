#include "engine/session/setup_copies.h"

#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/protocols/setup_change_reset.h"
#include "platform/variable.h"

namespace qorv {
namespace {

using Setup = SetupLayout;

class SetupCopy {
 public:
  Status Read() { return Variable{Setup::kName, Setup::kGuid}.Read(bytes_); }

  // Empty, or zero, where the copy could not be read.
  ByteSpan Field(size_t offset, size_t width) const {
    ByteReader in(bytes_);
    in.Seek(offset);
    return in.Bytes(width);
  }
  uint8_t Byte(size_t offset) const { return ByteReader(Field(offset, 1)).U8(); }

  // Writes one of the copy's fields into the cached "Setup".
  void Restore(uint32_t target, size_t source, size_t width = 1) const {
    const ByteSpan value = Field(source, width);
    if (!value.empty()) IgnoreStatus(SetVariableBytes(Setup::kIndex, target, value));
  }

 private:
  Buffer bytes_;
};

SetupCopy gSetupCopyBefore;
SetupCopy gSetupCopyBefore2;
SetupCopy gSetupCopyAfter;

SetupChangeResetProtocol gSetupChangeReset{.Revision = 1, .ChooseResetType = CompareSetupCopies};

void RestoreTuning(const SetupCopy& copy) {
  copy.Restore(Setup::kTuningMode, Setup::kKeptTuningMode);
  if (copy.Byte(Setup::kKeepMemoryProfile) != 0)
    copy.Restore(Setup::kMemoryProfile, Setup::kKeptMemoryProfile);
  copy.Restore(Setup::kBaseClock, Setup::kKeptBaseClock, sizeof(uint32_t));
  copy.Restore(Setup::kBaseClockStrap, Setup::kKeptBaseClockStrap);
  copy.Restore(Setup::kMemoryFrequency, Setup::kKeptMemoryFrequency, sizeof(uint16_t));
  copy.Restore(Setup::kPcieClock, Setup::kKeptPcieClock, sizeof(uint32_t));
  copy.Restore(Setup::kCoreRatio1, Setup::kKeptCoreRatio1);
  copy.Restore(Setup::kCoreRatio2, Setup::kKeptCoreRatio2);
  copy.Restore(Setup::kCoreRatio3, Setup::kKeptCoreRatio3);
  copy.Restore(Setup::kCoreRatio4, Setup::kKeptCoreRatio4);
}

}  // namespace

Status SaveSetupCopyBeforeSetup() { return gSetupCopyBefore.Read(); }

Status SaveSetupCopy2BeforeSetup() { return gSetupCopyBefore2.Read(); }

void RestoreSetupQuestionsAfterDefaults() {
  const SetupCopy& copy = gSetupCopyBefore2;
  if (copy.Byte(Setup::kKeepTuningOnDefaults) == 1) RestoreTuning(copy);
  if (copy.Byte(Setup::kTuningUnlocked) != 0)
    copy.Restore(Setup::kTuningUnlocked, Setup::kTuningUnlocked);
}

void ApplyChipsetSetupAfterDefaults() {
  for (const uint32_t offset : {Setup::kMeFirmwareSku, Setup::kMeImageType, Setup::kMeState})
    gSetupCopyBefore.Restore(offset, offset);
}

Status CheckSetupChangedBeforeReset() {
  RETURN_IF_ERROR(gSetupCopyAfter.Read());
  return InstallOnNewHandle(gSetupChangeReset);
}

efi::ResetType EFIAPI CompareSetupCopies(efi::ResetType requested) {
  for (const uint32_t offset :
       {Setup::kChipsetStrapOverride, Setup::kDeepSleep, Setup::kClockSpreadSpectrum}) {
    if (gSetupCopyAfter.Byte(offset) != gSetupCopyBefore2.Byte(offset))
      return efi::ResetType::PlatformSpecific;
  }
  return requested;
}

}  // namespace qorv
