// The form model's popups. They go through the POST manager, which is graphical while setup runs.
#pragma once

#include <string>

#include "platform/status.h"

namespace qorv {

// With one button. Unsupported when there is no POST manager.
Status ShowFormMessage(const std::u16string& title, const char16_t* message);

// True when the user answers OK.
bool ConfirmFormAction(const std::u16string& title, const std::u16string& question);

// A box that closes by itself, or else a line on the console.
void ReportUnrecoverableError(const char16_t* message);

}  // namespace qorv
