#pragma once

#include "platform/string_id.h"

namespace qorv {

// Shows a line of text below the pointer, until HideTooltip or the next ShowScreen.
void ShowTooltip(StringId text);
void HideTooltip();

}  // namespace qorv
