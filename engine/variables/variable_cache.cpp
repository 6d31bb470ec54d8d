#include "engine/variables/variable_cache.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "engine/variables/upcalls.h"
#include "generated/setup_layout.h"
#include "platform/scope_exit.h"
#include "platform/variable.h"

namespace qorv {

VariableCacheTable VariableCache;
VariableCacheTable StdDefaultsCache;
VariableCacheTable MfgDefaultsCache;

bool gResetAfterSetup = false;
bool gSetupValuesSaved = false;

namespace {

// What storage gave for each variable when it was last read as a whole.
VariableCacheTable gStoredValues;

// Drivers that are asked for their values may call back for ours.
bool gBuildingCache = false;

uint32_t VariableCount() { return static_cast<uint32_t>(gVariableList.size()); }

Status CopyEntry(VariableCacheEntry& entry, ByteSpan value) {
  if (value.empty()) return Status::Success;
  entry = Buffer::Copy(value);
  return entry ? Status::Success : Status::OutOfResources;
}

void ReadStoredValues() {
  if (HasPostEnded() && gStoredValues.Count() == VariableCount()) {
    // This one changes behind the engine's back, as form sets come and go.
    ReplaceCacheEntry(gStoredValues, VariableIndex::DynamicPageCount);
    return;
  }
  VariableCacheTable values;
  for (uint32_t index = 0; index < VariableCount(); ++index)
    values[index] = GetSetupVariable(index);
  gStoredValues = std::move(values);
}

// An entry that is empty takes the stored value, when there is one.
VariableCacheEntry& FilledEntry(VariableCacheTable& cache, VariableId variable) {
  if (&cache == &VariableCache) EnsureVariableCache();
  if (cache.Bytes(variable).empty()) ReplaceCacheEntry(cache, variable);
  return cache[variable];
}

Variable InStorage(const SetupVariableRecord& record) { return {record.Name, record.Guid}; }

uint32_t AttributesOf(const SetupVariableRecord& record) {
  return record.Attributes != 0 ? record.Attributes : efi::kStoredRuntime;
}

}  // namespace

Status ReadSetupVariable(VariableId variable, Buffer& value) {
  value = {};
  SetupVariableRecord* record = GetVariableRecord(variable.Index());
  if (record == nullptr) return Status::InvalidParameter;
  if (record->Kind & VARIABLE_KIND_CACHE_ONLY) {
    IgnoreStatus(CopyEntry(value, VariableCache.Bytes(variable)));
  } else if (IsDirectVariable(variable.Index(), *record)) {
    // A later write must repeat the attributes that the variable really has.
    uint32_t attributes = 0;
    record->Attributes =
        Succeeded(InStorage(*record).Read(value, &attributes)) ? attributes : AttributesOf(*record);
  } else {
    const Status status = ExtractVarstoreBlock(*record, value, 0, record->Size);
    if (Failed(status)) value = {};
    return status;
  }
  return Status::Success;
}

Buffer GetSetupVariable(VariableId variable) {
  Buffer value;
  IgnoreStatus(ReadSetupVariable(variable, value));
  return value;
}

Status SetSetupVariable(VariableId variable, ByteSpan value) {
  const SetupVariableRecord* record = GetVariableRecord(variable.Index());
  if (record == nullptr || value.data() == nullptr) return Status::InvalidParameter;
  if (!(record->Kind & VARIABLE_KIND_NEVER_STORED)) {
    RETURN_IF_ERROR(IsDirectVariable(variable.Index(), *record)
                        ? InStorage(*record).Write(value, AttributesOf(*record))
                        : RouteVarstoreBlock(*record, value));
    FreeNvramVariableCopy();
  }
  EnsureVariableCacheEntry(variable);
  return Status::Success;
}

Status CopyVariablesFromNvram(VariableCacheTable& cache) {
  ReadStoredValues();
  VariableCacheTable copy;
  for (uint32_t index = 0; index < VariableCount(); ++index) {
    RETURN_IF_ERROR(CopyEntry(copy[index], gStoredValues.Bytes(index)));
  }
  cache = std::move(copy);
  return Status::Success;
}

void FreeNvramVariableCopy() { gStoredValues.Clear(); }

Status BuildVariableCache(const VariableCacheTable* defaults) {
  if (gVariableList.empty()) return Status::NotReady;
  const ScopedValue building(gBuildingCache, true);
  if (VariableCache.Exists()) FreeNvramVariableCopy();
  VariableCache.Clear();
  RETURN_IF_ERROR(CopyVariablesFromNvram(VariableCache));

  Status result = Status::Success;
  for (uint32_t index = 0; defaults != nullptr && index < VariableCount(); ++index) {
    VariableCacheEntry& entry = VariableCache[index];
    if (entry.empty()) KeepFirstFailure(result, CopyEntry(entry, defaults->Bytes(index)));
  }
  MarkDisabledOrderPlaces(VariableCache);
  return result;
}

bool EnsureVariableCache() {
  if (!VariableCache.Exists() && !gBuildingCache) IgnoreStatus(BuildVariableCache());
  return VariableCache.Exists();
}

void GrowVariableCaches(uint32_t first) {
  EnsureVariableCache();
  for (uint32_t index = first; index < VariableCount(); ++index) {
    Buffer value = GetSetupVariable(index);
    IgnoreStatus(CopyEntry(StdDefaultsCache[index], value));
    IgnoreStatus(CopyEntry(MfgDefaultsCache[index], value));
    VariableCache[index] = std::move(value);
  }
}

void ReplaceCacheEntry(VariableCacheTable& cache, VariableId variable) {
  if (Buffer value = GetSetupVariable(variable)) cache[variable] = std::move(value);
}

void EnsureVariableCacheEntry(VariableId variable) {
  if (EnsureVariableCache()) ReplaceCacheEntry(VariableCache, variable);
}

Buffer GetVariableCacheEntry(VariableId variable, size_t size) {
  EnsureVariableCache();
  const ByteSpan value = VariableCache.Bytes(variable);
  if (value.empty()) return {};
  return Buffer::Copy(size != 0 && size < value.size() ? value.first(size) : value);
}

Buffer GetVariableData(VariableId variable) {
  Buffer cached = GetVariableCacheEntry(variable);
  return cached ? std::move(cached) : GetSetupVariable(variable);
}

Status CopyCacheBytes(MutableByteSpan to, VariableCacheTable& cache, VariableId variable,
                      uint32_t offset) {
  if (variable.Index() >= VariableCount() || to.empty()) return Status::InvalidParameter;
  const VariableCacheEntry& entry = FilledEntry(cache, variable);
  if (entry.empty()) return Status::InvalidParameter;
  std::ranges::fill(to, 0);
  if (offset < entry.size()) CopyBytes(to, entry.Span().subspan(offset));
  return Status::Success;
}

Status CopyCacheBytes(VariableCacheTable& cache, VariableId variable, uint32_t offset,
                      ByteSpan from) {
  if (variable.Index() >= VariableCount() || from.empty()) return Status::InvalidParameter;
  VariableCacheEntry& entry = FilledEntry(cache, variable);
  const size_t end = offset + from.size();
  if (end > entry.size() && !entry.Resize(end)) return Status::InvalidParameter;
  CopyBytes(entry.Span().subspan(offset), from);
  return Status::Success;
}

std::optional<uint32_t> FindSetupVariableById(uint32_t varstoreId) {
  for (uint32_t index = 0; index < VariableCount(); ++index) {
    if (gVariableList[index]->VarstoreId == varstoreId) return index;
  }
  return std::nullopt;
}

}  // namespace qorv
