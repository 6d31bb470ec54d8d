#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

// Shows the dialog that sets, changes or clears the question's password.
void OpenPasswordDialog(SetupControlRecord& question);
// Shows it again, emptied, for the same question.
void RetryPasswordDialog();
// Clears that question's password, which the user has confirmed, and returns to the page.
void ClearDialogPassword();

}  // namespace qorv
