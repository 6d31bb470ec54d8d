#pragma once

#include "engine/session/list_entries.h"
#include "setupapp/rows/row_question.h"

namespace qorv {

// Appends one row for each present entry of the template's list.
void AddControlRowNodes(GuiNodeRecord& holder, const SetupControlRecord& listTemplate);

}  // namespace qorv
