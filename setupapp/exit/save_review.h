#pragma once

namespace qorv {

// Lists the changed settings. Ok saves everything and ends setup with a reset.
void ShowSaveAndResetDialog();

// Lists the changes of the last save.
void ShowLastModifiedPage();

}  // namespace qorv
