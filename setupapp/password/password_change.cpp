#include "setupapp/password/password_change.h"

#include "engine/security/drive_security.h"
#include "engine/security/passwords.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "setupapp/rows/question_events.h"

namespace qorv {
namespace {

bool IsDrivePassword(const SetupControlRecord& question) {
  return VariableId(question.VariableIndex) == VariableIndex::IdeSecDev;
}

bool IsCurrentPassword(const SetupControlRecord& question, const Secret& typed) {
  return IsDrivePassword(question) ? Succeeded(ValidateIdePasswordControl(question, typed.View()))
                                   : CheckPasswordControl(question, typed);
}

bool HasValidLength(const SetupControlRecord& question, const Secret& password) {
  return password.Length() >= GetQuestionMinimum(question.Opcode) &&
         password.Length() <= GetQuestionMaximum(question.Opcode);
}

Status StorePassword(const SetupControlRecord& question, const Secret& password) {
  if (const Status status = SetIdePasswordFromControl(question, password.View());
      status != Status::Unsupported) {
    RefreshIdeSecurityConfig();
    return status;
  }
  Buffer stored = StoredFormOfPassword(question, password);
  if (!stored) return Status::OutOfResources;
  const Status status =
      SetVariableBytes(question.VariableIndex, GetQuestionVarOffset(question.Opcode), stored);
  Wipe(stored.data(), stored.size());
  return status;
}

}  // namespace

bool IsCurrentPasswordRequired(const SetupControlRecord& question) {
  return IsDrivePassword(question) ? Succeeded(ValidateIdePasswordControl(question))
                                   : IsPasswordControlSet(question);
}

PasswordChangeResult CheckPasswordChange(const SetupControlRecord& question,
                                         const TypedPasswords& typed) {
  using enum PasswordChangeResult;
  if (IsCurrentPasswordRequired(question)) {
    if (typed.Current.Empty()) return InvalidPassword;
    if (!IsCurrentPassword(question, typed.Current)) return WrongCurrentPassword;
    if (typed.New.Empty() && typed.Confirmation.Empty() && !IsDrivePassword(question)) {
      return ClearingRequested;
    }
  }
  return HasValidLength(question, typed.New) && typed.New == typed.Confirmation ? Accepted
                                                                                : InvalidPassword;
}

Status ChangeSetupPassword(const SetupControlRecord& question, const Secret& password) {
  SaveControlValueForCallback(&question);
  RETURN_IF_ERROR(StorePassword(question, password));
  SavePasswordForCallback(question, password.View());
  return AskDriver(question);
}

}  // namespace qorv
