#pragma once

#include "generated/board/form_ids.h"

namespace qorv::board {

// Fills in the texts of the main and security pages.
void ShowSystemInformation();

// Takes a new reading when the question stands for one of the monitor page's live texts.
void RefreshSensorText(Question question);

}  // namespace qorv::board
