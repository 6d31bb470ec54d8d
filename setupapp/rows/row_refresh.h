// Keeps the rows of the current page in step with the engine. Only what differs is repainted.
#pragma once

#include "setupapp/rows/row_question.h"

namespace qorv {

// After a value has changed: reads every row's condition, prompt and value again.
void RefreshCurrentScreen();

// Starts the countdown of a question that has a refresh interval or is a live value.
void ScheduleTimedRefresh(RowQuestion& question, uint16_t formId);

// One refresh tick for the rows of a form page.
void RefreshControlOnTimer(GuiNodeRecord& page);

}  // namespace qorv
