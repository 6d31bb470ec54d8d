// The rules for changing the password of a question.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/secret.h"
#include "platform/status.h"

namespace qorv {

struct TypedPasswords {
  Secret Current;
  Secret New;
  Secret Confirmation;
};

enum class PasswordChangeResult {
  Accepted = 1,
  ClearingRequested = 2,
  InvalidPassword = 3,
  WrongCurrentPassword = 4,
};

bool IsCurrentPasswordRequired(const SetupControlRecord& question);

// Stores nothing.
PasswordChangeResult CheckPasswordChange(const SetupControlRecord& question,
                                         const TypedPasswords& typed);

// Gives the password to the drive, or else to the variable cache, and tells the question's driver.
// An empty one clears the password.
Status ChangeSetupPassword(const SetupControlRecord& question, const Secret& password);

}  // namespace qorv
