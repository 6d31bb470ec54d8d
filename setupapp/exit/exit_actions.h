// What the user's Ok to a question about saving, discarding or leaving does.
#pragma once

#include "platform/status.h"
#include "setupapp/exit/change_log.h"

namespace qorv {

// A save that fails is reported, and setup goes on with the changes kept.
void SaveValues();
void SaveAndExit();
void SaveAndReset();
void SaveValuesAsUserDefaults();

void ExitWithoutSaving();
void ResetWithoutSaving();
void DiscardToFrontPage();

void LoadPreviousValues();
void LoadOptimizedDefaults();
void LoadUserDefaults();

// Tells the user when saving has failed. True when it has succeeded.
bool ReportSaveOutcome(Status status);

// Saves every setting and tells the user when that has failed; `pending` is the list of changes
// from before, and `time` the time of the save. True when everything has been stored; the caller
// logs it. When only drivers' form sets refused their settings, everything else is stored, and the
// user may drop the refused changes: then their lines leave `pending`, and the result is true.
// Otherwise false, with the changes that were not stored kept, and what was stored logged.
bool SaveSetupValues(LogLines& pending, const efi::Time& time);

}  // namespace qorv
