#pragma once

namespace qorv {

// The engine's data has been prepared for this run, and must be torn down after it.
extern bool gGuiSessionPrepared;

// Shows the main screen on its start form. The first call of a run parses the forms, loads the
// values and goes on to the page that the boot flow has asked for, if any; when that fails it says
// so, ends setup and returns false.
bool EnterAdvancedMode();

// For leaving the main screen without saving: hides the keyboard and undoes a change of language.
void LeaveSetupCleanup();

}  // namespace qorv
