#pragma once

#include "gui/runtime/element.h"

namespace qorv {

// Lists the languages directly below the button.
void OpenLanguagePopup(const CElement& button);

}  // namespace qorv
