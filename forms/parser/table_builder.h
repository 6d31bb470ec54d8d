// Adds records to the run-time tables and owns them. Each is a block of its own, so that none
// ever moves.
#pragma once

#include <optional>
#include <span>

#include "engine/variables/form_tables.h"
#include "platform/bytes.h"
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

}  // namespace qorv
