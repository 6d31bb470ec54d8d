#include "engine/session/save_records.h"

#include "generated/setup_layout.h"
#include "platform/build_settings.h"
#include "platform/byte_reader.h"
#include "platform/variable.h"

namespace qorv {
namespace {

constexpr Variable kEp{u"Ep", "73DAD563-8F27-42AF-918F-8651EB0A93EF"_guid};
constexpr Variable kSaveCount{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};

struct EpRecord {
  uint8_t ReaderState;  // belongs to the variable's reader
  uint8_t Enabled;
  uint8_t Mode;
  uint8_t Reserved0[5];
  uint64_t MaskedKeyA;
  uint64_t MaskedKeyB;
  uint32_t Epoch;
  uint8_t Reserved1[4];
};
static_assert(sizeof(EpRecord) == 32);

template <typename T>
T FieldAt(ByteSpan setup, size_t offset) {
  ByteReader in(setup);
  in.Seek(offset);
  return in.Read<T>();
}

}  // namespace

Status SyncEpVariable() {
  const Buffer setup = Variable{SetupLayout::kName, SetupLayout::kGuid}.Value();
  if (FieldAt<uint8_t>(setup, SetupLayout::kEpEnabled) == 0) return kEp.Delete();

  Buffer stored;
  uint32_t attributes = 0;
  if (Failed(kEp.Read(stored, &attributes))) attributes = efi::kStoredRuntime;
  EpRecord record{};
  CopyBytes(MutableBytesOf(record), stored);
  record.Enabled = FieldAt<uint8_t>(setup, SetupLayout::kEpEnabled);
  record.Mode = FieldAt<uint8_t>(setup, SetupLayout::kEpMode);
  record.MaskedKeyA = FieldAt<uint64_t>(setup, SetupLayout::kEpKeyA) ^ kEpMaskA;
  record.MaskedKeyB = FieldAt<uint64_t>(setup, SetupLayout::kEpKeyB) ^ kEpMaskB;
  record.Epoch = FieldAt<uint32_t>(setup, SetupLayout::kEpEpoch);
  return kEp.Update(BytesOf(record), attributes);
}

Status IncrementSetUpdateCount() {
  return kSaveCount.WriteAs(kSaveCount.ReadAs<uint32_t>().value_or(0) + 1, efi::kStoredRuntime);
}

}  // namespace qorv
