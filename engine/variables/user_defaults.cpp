#include "engine/variables/user_defaults.h"

#include <algorithm>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/text.h"

namespace qorv {
namespace {

// The snapshot is a 32-bit count and that many of these, each followed by its data.
struct [[gnu::packed]] VariableSnapshotRecord {
  uint32_t Index;
  uint16_t Size;
  uint8_t Vendor[sizeof(Guid)];
  uint8_t Name[sizeof(SetupVariableRecord::Name)];

  bool Names(const SetupVariableRecord& variable) const {
    return SameBytes(Vendor, BytesOf(variable.Guid)) && Utf16FromBytes(Name) == variable.Name;
  }
};
static_assert(sizeof(VariableSnapshotRecord) == 102);

// The snapshot itself, and what depends on the devices that happen to be present.
constexpr VariableId kLeftOut[] = {
    VariableIndex::UserDefaults,   VariableIndex::CallbackList, VariableIndex::BootOrder,
    VariableIndex::LegacyDevOrder, VariableIndex::BootManager,  VariableIndex::BootNowCount,
};

bool BelongsInSnapshot(uint32_t index) {
  return std::ranges::count(kLeftOut, VariableId(index)) == 0 &&
         VariableCache.Bytes(index).size() <= UINT16_MAX;
}

VariableSnapshotRecord DescribeVariable(uint32_t index) {
  VariableSnapshotRecord record{index, static_cast<uint16_t>(VariableCache.Bytes(index).size())};
  CopyBytes(record.Vendor, BytesOf(gVariableList[index]->Guid));
  CopyBytes(record.Name, BytesOfRange(std::u16string_view(gVariableList[index]->Name)));
  return record;
}

Buffer TakeSnapshot() {
  std::vector<uint32_t> included;
  size_t size = sizeof(uint32_t);
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    if (!BelongsInSnapshot(index)) continue;
    included.push_back(index);
    size += sizeof(VariableSnapshotRecord) + VariableCache.Bytes(index).size();
  }

  Buffer snapshot = Buffer::Allocate(size);
  MutableByteSpan room = snapshot;
  const auto append = [&room](ByteSpan bytes) { room = room.subspan(CopyBytes(room, bytes)); };
  append(BytesOf(static_cast<uint32_t>(included.size())));
  for (const uint32_t index : included) {
    append(BytesOf(DescribeVariable(index)));
    append(VariableCache.Bytes(index));
  }
  return snapshot;
}

// The variable list may have changed since the snapshot, as it does with a firmware update.
std::optional<uint32_t> FindVariableOf(const VariableSnapshotRecord& record) {
  const uint32_t hint = record.Index;
  const SetupVariableRecord* hinted = GetVariableRecord(hint);
  if (hinted != nullptr && VariableCache.Bytes(hint).size() == record.Size && record.Names(*hinted))
    return hint;
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index]->Size == record.Size && record.Names(*gVariableList[index]))
      return index;
  }
  return std::nullopt;
}

// The system passwords are no setting either: a snapshot would bring back the ones it was taken
// with, and so let in whoever knew them.
uint32_t FirstRestoredByte(uint32_t index, size_t size) {
  if (VariableId(index) != VariableIndex::PasswordStore) return 0;
  return static_cast<uint32_t>(std::min<size_t>(size, PasswordStoreLayout::kQuietBoot));
}

}  // namespace

Status SaveUserDefaults() {
  if (!EnsureVariableCache()) return Status::NotReady;
  const Buffer snapshot = TakeSnapshot();
  return snapshot ? SetSetupVariable(VariableIndex::UserDefaults, snapshot)
                  : Status::OutOfResources;
}

void RestoreUserDefaults() {
  const Buffer snapshot = GetVariableCacheEntry(VariableIndex::UserDefaults);
  if (!snapshot) return;
  ByteReader in(snapshot);
  for (uint32_t left = in.Le32(); left > 0; --left) {
    const auto record = in.Read<VariableSnapshotRecord>();
    const ByteSpan data = in.Bytes(record.Size);
    if (!in.Ok()) break;
    const auto index = FindVariableOf(record);
    // What is never stored describes this boot, such as who is logged in, and is no setting.
    if (!index || (gVariableList[*index]->Kind & VARIABLE_KIND_NEVER_STORED) != 0) continue;
    // A language is stored as soon as it is chosen, and screens and saves follow what is stored.
    if (VariableId(*index) == VariableIndex::PlatformLang) {
      IgnoreStatus(SetSetupVariable(*index, data));
      continue;
    }
    const uint32_t start = FirstRestoredByte(*index, data.size());
    IgnoreStatus(CopyCacheBytes(VariableCache, *index, start, data.subspan(start)));
  }
  CallHook(HOOK_AFTER_RESTORE_USER_DEFAULTS);
  gResetAfterSetup = true;
}

}  // namespace qorv
