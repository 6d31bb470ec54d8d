// Adds records to the run-time tables and owns them. Each is a block of its own, so that none
// ever moves.
#pragma once

#include <optional>
#include <span>

#include "engine/variables/form_tables.h"
#include "platform/bytes.h"
#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

// Empties the tables for a new run.
void StartTables();
// Frees every run-time record and puts the setup data's tables back.
void FreeTables();

// `defaults` is what follows the header. Returns the control's offset.
std::optional<uint32_t> AppendControlRecord(const SetupControlRecord& header,
                                            ByteSpan defaults = {});

// Cuts a control loose from its form set and offers its record to AppendControlRecord, so that a
// form set that is updated again and again does not grow the tables.
void ReleaseControlRecord(uint32_t offset);
void ForgetReleasedControlRecords();

// Stores the page under `header.PageId`, which is the next free id or that of a page to replace.
Status StorePageRecord(SetupPageRecord header, std::span<const uint32_t> controlOffsets);

// Returns the variable's index.
std::optional<uint32_t> AppendVariableRecord(const SetupVariableRecord& variable);

// The key's index; a new key is appended.
uint16_t GetFormSetId(const FormSetKey& key);

// What a new parse of one form set may change in the tables: copies of its pages and their
// controls, of the root page and its links, and of every variable, and the length of each table.
// Taken before the form set's forms are replaced, so that forms that cannot be parsed whole give
// way to the old ones again.
class TablesSnapshot {
 public:
  // Empty when there is no room for the copies.
  static std::optional<TablesSnapshot> Take(efi::HiiHandle handle);
  // Records added since are cut loose; they stay allocated, as all records do.
  void Restore() const;

 private:
  struct SavedRecord {
    void* Record;
    size_t Offset;  // into copies_
    size_t Size;
  };

  void Keep(const void* record, size_t size);

  std::vector<SetupPageRecord*> pages_;
  size_t controlCount_ = 0;
  size_t variableCount_ = 0;
  size_t keyCount_ = 0;
  std::vector<SavedRecord> records_;
  size_t copiedSize_ = 0;
  Buffer copies_;
};

}  // namespace qorv
