#pragma once

#include <string_view>

#include "platform/protocols/post_manager.h"

namespace qorv {

void BuildProgressBox();

// Opens, updates or closes the progress box, paints it and returns. The pointer is off while the
// box is open. An update adds the line that gives the percentage.
void ShowProgressBox(ProgressBoxAction action, std::u16string_view title = {},
                     std::u16string_view message = {}, uint64_t percent = 0);

}  // namespace qorv
