// Whether a control is shown, greyed out or hidden, and whether the values may be saved.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/bytes.h"

namespace qorv {

enum ConditionResult : uint8_t {
  CONDITION_NONE = 0,
  CONDITION_SUPPRESS = 1,
  CONDITION_GRAYOUT = 3,
  CONDITION_INCONSISTENT = 4,
  CONDITION_NOSUBMIT = 5,
};

// A control with an access level is decided by that alone. An expression that fails is false.
ConditionResult EvaluateControlConditions(const SetupControlRecord& control);

// The same for one option of the control, under the conditions from `condition` on.
ConditionResult EvaluateOptionCondition(const SetupControlRecord& control,
                                        const efi::IfrOpHeader* condition,
                                        const efi::IfrOpHeader* option);

// True when an INCONSISTENT_IF of the page holds; its message has then been shown.
bool CheckPageInconsistency(const SetupPageRecord& page);
// True when an INCONSISTENT_IF of any page holds; its message has then been shown.
bool CheckInconsistency();
// True when a NO_SUBMIT_IF of any page holds; its message has then been shown.
bool CheckNoSubmit();

// Writes the value of the question's DEFAULT expression as the question stores it. Returns its
// width, or 0 when there is no value or no room for it.
uint16_t EvaluateDefaultExpression(const SetupControlRecord& control, MutableByteSpan value);

}  // namespace qorv
