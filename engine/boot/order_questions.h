// Questions whose choices come from the engine's tables. Each builder takes a copy of a ONE_OF
// control and gives it IFR of its own, in which the question's first option is the pattern for all.
#pragma once

#include "engine/variables/setup_records.h"
#include "forms/special_controls.h"
#include "platform/string_id.h"

namespace qorv {

// One option for each language. The control moves to the program's own string packages.
void BuildOneOfOptionList(SetupControlRecord& control);

// One option for each table entry that is not hidden, and "Disabled".
void BuildBootOrderOptions(SetupControlRecord& control, size_t defaultIndex);
void BuildDriverOrderOptions(SetupControlRecord& control, size_t defaultIndex);

// One option for each device of the selected legacy option, and "Disabled". The question's offset
// moves into that option's group.
void BuildLegacyGroupOrderOptions(SetupControlRecord& control, size_t defaultIndex);

// A string of `handle` with the current name of a table entry.
StringId BuildBootOrderOptionText(efi::HiiHandle handle, size_t tableIndex);
StringId BuildDriverOrderOptionText(efi::HiiHandle handle, size_t tableIndex);

// The comparison by which the control tests a special variable, and that variable.
inline SpecialCondition GetSpecialConditionOpcode(const SetupControlRecord& control) {
  return FindSpecialCondition(control);
}

}  // namespace qorv
