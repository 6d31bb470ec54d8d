// Saving, discarding and loading defaults: what acts on the variable cache as a whole.
// An action that takes a question asks it first, and does nothing unless the answer is Yes.
#pragma once

#include <span>

#include "engine/variables/variable_cache.h"

namespace qorv {

struct PopupTextRecord;

// Stores every variable, the options' active bits and the orders. Every write is tried and the
// first failure returned. Aborted: a form forbids saving and has said why; nothing was written.
Status SaveAllSetupValues();

// A variable that the last SaveAllSetupValues did not store, and why. Every other one it stored.
struct UnsavedVariable {
  uint32_t Index;
  Status Result;
};
std::span<const UnsavedVariable> VariablesLeftUnsaved();

// The variable's working copy becomes what storage holds, or empty when storage gives nothing, as
// discarding every change leaves it. Not for the orders and the language, which the cache keeps in
// another form than storage.
void DiscardVariableChanges(uint32_t index);

// The same; Aborted also when the user declines.
Status SaveAllChanges(const PopupTextRecord* question);

// Asks, saves, and marks a reset as due. True when everything was saved.
bool SaveChangesAndExit();

// Goes back to the stored values. False when the user declines.
bool DiscardChanges(const PopupTextRecord* question = nullptr);

// Asks whether to leave without saving, and discards. False when the user declines.
bool DiscardChangesWithConfirm();

// Gives every question its value from `defaults` and marks a reset as due. The language, the
// passwords and the questions that the user cannot change stay as they are.
void LoadDefaults(const VariableCacheTable& defaults, const PopupTextRecord* question);

// Restores the user's defaults. A question that the user cannot change keeps its value, as it does
// when defaults are loaded.
void RestoreUserSettings();

// The default and the element of HOOK_LOAD_DEFAULTS.
void RunLoadDefaults(const VariableCacheTable& defaults, const PopupTextRecord* question);

}  // namespace qorv
