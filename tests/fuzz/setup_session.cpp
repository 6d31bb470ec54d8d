/*
 * Supplies the steps that a target needs to work setup without a person: popups that answer
 * themselves, controls that are read in full, key strokes, and defaults that are loaded and saved.
 * Variables are the state that lasts from one input to the next. RememberVariables therefore has
 * to run once before the first input, and RestoreVariables after each one returns to that state.
 */
#include "tests/fuzz/setup_session.h"

#include <algorithm>

#include "engine/post/post_manager.h"
#include "engine/session/exit_actions.h"
#include "engine/variables/user_defaults.h"
#include "forms/conditions.h"
#include "forms/options.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "platform/variable.h"
#include "tests/firmware/machine.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {
namespace {

constexpr Duration kLongestWaitForAKey = 1s;

struct KeptVariable {
  ListedVariable Listed;
  uint32_t Attributes = 0;
  Buffer Value;
};

// Never destroyed, so it stays usable while the process shuts down.
auto& gKeptVariables = *new std::vector<KeptVariable>;

Variable Named(const ListedVariable& listed) { return {listed.Name.c_str(), listed.Vendor}; }

// The caller may pass no place for the choice.
Status EFIAPI Agree(const char16_t*, const char16_t*, MessageBoxType, uint8_t* choice) {
  if (choice) *choice = kChoiceYes;
  return Status::Success;
}

Status EFIAPI ShowNothing(const char16_t*, const char16_t*, uint64_t, efi::EventHandle*) {
  return Status::Success;
}

}  // namespace

void AgreeToAllPopups() {
  gPostManager.OpenPostMessageBox = Agree;
  gPostManager.OpenPostInfoBox = ShowNothing;
}

void RememberVariables() {
  for (const ListedVariable& listed : ListVariables()) {
    // The reference holds only until the next emplace_back, which may move the elements.
    KeptVariable& kept = gKeptVariables.emplace_back(KeptVariable{listed});
    IgnoreStatus(Named(listed).Read(kept.Value, &kept.Attributes));
  }
}

// First deletes the variables that were not there at the start, matched by name and vendor
// together, then writes the remembered ones back. The second pass also revives those that were
// deleted in the meantime.
void RestoreVariables() {
  for (const ListedVariable& listed : ListVariables()) {
    const auto isListed = [&](const KeptVariable& kept) {
      return kept.Listed.Name == listed.Name && kept.Listed.Vendor == listed.Vendor;
    };
    if (std::ranges::none_of(gKeptVariables, isListed)) IgnoreStatus(Named(listed).Delete());
  }
  for (const KeptVariable& kept : gKeptVariables)
    IgnoreStatus(Named(kept.Listed).Update(kept.Value, kept.Attributes));
}

// Most results are dropped: the point is that the sanitizer watches the reads. The record itself
// is checked first, since all that follows relies on it.
void ReadControl(const SetupControlRecord& control) {
  RequireReadable(control.Bytes());
  EvaluateControlConditions(control);
  GetQuestionPromptToken(control.Opcode);
  GetQuestionHelpToken(control.Opcode);
  GetQuestionMinimum(control.Opcode);
  GetQuestionMaximum(control.Opcode);
  GetQuestionStep(control.Opcode);
  GetSuppressIfEqIdValue(control.Condition, control.Opcode);
  GetControlOptions(control);
  if (control.Type == CONTROL_TYPE_DATE || control.Type == CONTROL_TYPE_TIME) {
    efi::Time time{};
    IgnoreStatus(GetDateTimeControlValue(control, time));
  }
  if (const auto storage = GetQuestionStorage(control)) {
    // Exactly as large as the question's value, so a read that writes more runs out of the buffer
    // and is reported.
    Input value(storage->Width);
    IgnoreStatus(GetVariableBytes(storage->VariableIndex, storage->Offset, value));
  }
}

void Strike(std::initializer_list<Keystroke> keys) {
  for (const Keystroke key : keys) {
    QueueKey(key);
    // Waits for each key to be taken before the next is queued, but no longer than a second, so a
    // screen that reads no keys cannot hold up the tour.
    RunUntil([] { return QueuedKeyCount() == 0; }, kLongestWaitForAKey);
  }
}

// The order decides what is saved: the user's defaults go first, and the standard ones are loaded
// after the manufacturing ones, just before the last two saves.
void LoadDefaultsAndSave() {
  RestoreUserDefaults();
  IgnoreStatus(SaveAllSetupValues());
  LoadDefaults(MfgDefaultsCache, nullptr);
  LoadDefaults(StdDefaultsCache, nullptr);
  IgnoreStatus(SaveUserDefaults());
  IgnoreStatus(SaveAllSetupValues());
}

}  // namespace qorv::test
