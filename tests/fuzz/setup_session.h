// What the targets that feed a whole run of setup have in common.
#pragma once

#include "engine/variables/setup_records.h"
#include "tests/firmware/keyboard.h"

namespace qorv::test {

// Makes the engine's popups answer Yes at once.
void AgreeToAllPopups();

// The second puts the variables back as they were at the first.
void RememberVariables();
void RestoreVariables();

// Asks the form model everything that a front end needs to show the control.
void ReadControl(const SetupControlRecord& control);

// Presses the keys, for as long as the machine runs.
void Strike(std::initializer_list<Keystroke> keys);

// Loads each kind of defaults, and saves.
void LoadDefaultsAndSave();

}  // namespace qorv::test
