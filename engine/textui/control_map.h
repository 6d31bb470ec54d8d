#pragma once

#include <memory>

#include "engine/popups/ui_control.h"
#include "engine/session/list_entries.h"

namespace qorv {

// The initialized control for a record, with the callback that carries out what it reports. Null
// for a type that is not shown and for a record that the control refuses. The record's opcode, and
// the entry that it belongs to, must outlive the control.
std::unique_ptr<UiControl> CreateControl(const SetupControlRecord& record,
                                         const ListEntry* entry = nullptr);

}  // namespace qorv
