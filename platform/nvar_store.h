// A reader of NVAR record streams, the form in which the firmware supplies default values.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bytes.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// A view of a store. Records are named by their offset in it.
struct NvarStore {
  ByteSpan Bytes;
  std::optional<size_t> FirstRecord;
};

NvarStore NvarInitStore(ByteSpan bytes, size_t headerLength = 0);

bool NvarIsValidRecord(const NvarStore& store, size_t record);

// These two walk the variables: the records that are in use and have a name.
inline std::optional<size_t> NvarFirstRecord(const NvarStore& store) { return store.FirstRecord; }
std::optional<size_t> NvarNextRecord(const NvarStore& store, size_t record);

bool NvarRecordMatches(const NvarStore& store, size_t record, std::u16string_view name,
                       const Guid& vendor);
std::optional<size_t> NvarFindRecord(const NvarStore& store, std::u16string_view name,
                                     const Guid& vendor);

// The data of the last valid record in the chain that starts at `record`.
ByteSpan NvarIterate(const NvarStore& store, size_t record);

// The variable's newest data, inside the store.
std::optional<ByteSpan> NvarGetVariable(const NvarStore& store, std::u16string_view name,
                                        const Guid& vendor);

}  // namespace qorv
