// What the user's Ok to a question about saving, discarding or leaving does.
#pragma once

#include "platform/status.h"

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

}  // namespace qorv
