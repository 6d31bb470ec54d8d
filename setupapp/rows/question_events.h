// Carries the user's actions on question rows into the engine.
#pragma once

#include "engine/variables/setup_records.h"
#include "gui/controls/control_event.h"
#include "platform/status.h"

namespace qorv {

// Tells the question's driver of a change. One that does not handle the action has not refused it.
Status AskDriver(const SetupControlRecord& control);

// The value's control has committed `value`.
void OnQuestionValue(const SetupControlRecord& control, const ControlEventValue& value);

// The button of a link, an action or a password was pressed.
void OnQuestionActivated(SetupControlRecord& control);

}  // namespace qorv
