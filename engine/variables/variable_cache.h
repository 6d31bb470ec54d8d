// The working values of the setup variables. A change stays in the cache until it is saved.
// Every function here builds the cache first when there is none.
#pragma once

#include <optional>
#include <vector>

#include "engine/variables/variable_id.h"
#include "platform/bytes.h"
#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

// Empty for a variable that has no value yet.
using VariableCacheEntry = Buffer;

// One value for each variable of the variable list.
class VariableCacheTable {
 public:
  bool Exists() const { return !entries_.empty(); }
  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
  void Clear() { entries_.clear(); }

  // Empty when the table has no such entry.
  ByteSpan Bytes(VariableId variable) const {
    return variable.Index() < Count() ? entries_[variable.Index()].Span() : ByteSpan();
  }
  // Grows the table as far as needed, which moves the entries but not their bytes.
  VariableCacheEntry& operator[](VariableId variable) {
    if (variable.Index() >= Count()) entries_.resize(size_t{variable.Index()} + 1);
    return entries_[variable.Index()];
  }

 private:
  std::vector<VariableCacheEntry> entries_;
};

extern VariableCacheTable VariableCache;
extern VariableCacheTable StdDefaultsCache;  // the optimized defaults
extern VariableCacheTable MfgDefaultsCache;  // the fail-safe defaults

// A warm reset is due when setup ends.
extern bool gResetAfterSetup;
// Values were saved in this run of setup, so a reset that is due outlives a discard.
extern bool gSetupValuesSaved;
// A setting changed, as opposed to a variable that only counts or marks the items of a list.
extern bool gSetupValueChanged;

// Replaces the cache by what storage holds. What storage lacks is taken from `defaults`.
Status BuildVariableCache(const VariableCacheTable* defaults = nullptr);

// Builds the cache unless it exists. False when there is none even so.
bool EnsureVariableCache();

// Fills `cache` from the stored-values copy, which is read anew unless it can be reused.
Status CopyVariablesFromNvram(VariableCacheTable& cache);
void FreeNvramVariableCopy();

// Gives the three caches an entry, with the stored value, for each variable from `first` on.
void GrowVariableCaches(uint32_t first);

// Reloads one entry from storage; it stays as it is when storage has no value.
void ReplaceCacheEntry(VariableCacheTable& cache, VariableId variable);
void EnsureVariableCacheEntry(VariableId variable);

// The whole variable as storage holds it; false when it holds none.
Buffer GetSetupVariable(VariableId variable);
// The same, with the status of a driver that refuses to give its store. A variable that storage
// does not hold reads as empty.
Status ReadSetupVariable(VariableId variable, Buffer& value);
// Stores the whole variable and reloads its cache entry. `value` may be that entry.
Status SetSetupVariable(VariableId variable, ByteSpan value);

// A copy of the entry, or of its first `size` bytes; false when the entry is empty.
Buffer GetVariableCacheEntry(VariableId variable, size_t size = 0);
// The cached value, or else the stored one.
Buffer GetVariableData(VariableId variable);

// Out of a cache; what lies past the variable's end reads as zeros. An empty entry is first filled
// from storage, and InvalidParameter says that storage has no value either.
Status CopyCacheBytes(MutableByteSpan to, VariableCacheTable& cache, VariableId variable,
                      uint32_t offset);
// Into a cache, whose entry grows as needed. No rule of SetVariableBytes applies.
Status CopyCacheBytes(VariableCacheTable& cache, VariableId variable, uint32_t offset,
                      ByteSpan from);

enum class ValueSource { Current, StandardDefaults };

// What a control shows. The language reads as its 16-bit position in the LanguageTable.
Status GetVariableBytes(VariableId variable, uint32_t offset, MutableByteSpan to,
                        ValueSource source = ValueSource::Current);

// What a control writes. The language is given as its position and stored at once; a write into the
// boot, driver or legacy device order rearranges that order around the place written.
Status SetVariableBytes(VariableId variable, uint32_t offset, ByteSpan from);

// Zero when the variable has no value.
template <PlainData T>
T GetVariableValue(VariableId variable, uint32_t offset = 0) {
  T value{};
  IgnoreStatus(GetVariableBytes(variable, offset, MutableBytesOf(value)));
  return value;
}

// The index of the first variable with that store id.
std::optional<uint32_t> FindSetupVariableById(uint32_t varstoreId);

}  // namespace qorv
