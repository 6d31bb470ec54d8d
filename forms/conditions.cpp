#include "forms/conditions.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "forms/expressions/evaluator.h"
#include "forms/expressions/question_refs.h"
#include "forms/messages.h"
#include "forms/questions.h"
#include "forms/upcalls.h"
#include "generated/string_ids.h"

namespace qorv {
namespace {

bool Holds(const IfrOpHeader& condition, const SetupControlRecord& control) {
  ExpressionValue value;
  return Succeeded(EvaluateIfrExpression(&condition, control, value)) && value.IsTrue();
}

// Hiding wins over greying out, whichever of the two is the outer one.
ConditionResult EvaluateScopes(const IfrOpHeader* outermost, const IfrOpHeader* position,
                               const SetupControlRecord& control) {
  ConditionResult result = CONDITION_NONE;
  for (const IfrOpHeader* scope : OpenScopes(outermost, position)) {
    if (!IsVisibilityCondition(scope->Op) || !Holds(*scope, control)) continue;
    if (scope->Op != IfrOp::GrayOutIf) return CONDITION_SUPPRESS;
    result = CONDITION_GRAYOUT;
  }
  return result;
}

// A check's condition is the check itself, unless it stands outside any question and inside
// another condition.
const IfrOpHeader* FindCheckOpcode(const SetupControlRecord& check) {
  if (!check.Condition || IsCheck(check.Condition->Op)) return check.Condition;
  const IfrOp wanted =
      check.Type == CONTROL_TYPE_NOSUBMIT ? IfrOp::NoSubmitIf : IfrOp::InconsistentIf;
  return FindInScope(*check.Condition, wanted);
}

ConditionResult EvaluateCheck(const SetupControlRecord& check) {
  const IfrOpHeader* opcode = FindCheckOpcode(check);
  if (!opcode) return CONDITION_NONE;
  if (const auto enclosing = EvaluateScopes(check.Condition, opcode, check);
      enclosing != CONDITION_NONE)
    return enclosing;
  if (!Holds(*opcode, check)) return CONDITION_NONE;
  return opcode->Op == IfrOp::NoSubmitIf ? CONDITION_NOSUBMIT : CONDITION_INCONSISTENT;
}

// On a form-map page, expressions stand between a question and its storage.
void RunReadAndWriteExpressions(const SetupControlRecord& control) {
  for (const IfrOpHeader& opcode : InsideScope(*control.Opcode)) {
    const IfrOpHeader& next = *opcode.Next();
    if (opcode.Op == IfrOp::Read) {
      const ExpressionValue value = EvaluateValueExpression(next, control);
      if (value.Type != IfrType::Undefined)
        IgnoreStatus(SetQuestionValueById(control.QuestionId, control.PageId, value));
    } else if (opcode.Op == IfrOp::Write) {
      EvaluateValueExpression(next, control);
    } else if (opcode.Op == IfrOp::Default && next.Op == IfrOp::Value) {
      EvaluateValueExpression(*next.Next(), control);
    }
  }
}

ConditionResult ResultOfAccess(ControlAccess access) {
  if (access == ControlAccess::Everyone || !HasOnlyUserAccess()) return CONDITION_NONE;
  return access == ControlAccess::GreyedForUser ? CONDITION_GRAYOUT : CONDITION_SUPPRESS;
}

bool ReportFailedCheck(const SetupPageRecord& page, ControlType type, ConditionResult failure,
                       StringId title) {
  for (const SetupControlRecord& check : PageControls(page)) {
    if (check.Type != type || EvaluateControlConditions(check) != failure) continue;
    const auto message =
        GetHiiString(check.Handle, FindCheckOpcode(check)->As<efi::IfrCheck>().Error);
    if (Succeeded(ShowFormMessage(SetupText(title), message ? message->c_str() : nullptr)))
      return true;
  }
  return false;
}

bool ReportFailedCheckOfAnyPage(ControlType type, ConditionResult failure, StringId title) {
  return std::ranges::any_of(gPageList, [&](const SetupPageRecord* page) {
    return page->IsLive() && ReportFailedCheck(*page, type, failure, title);
  });
}

const IfrOpHeader* FindDefaultExpression(const IfrOpHeader& question) {
  for (const IfrOpHeader& opcode : InsideScope(question)) {
    if (opcode.Op == IfrOp::Default && opcode.OpensScope()) return opcode.Next();
  }
  return nullptr;
}

}  // namespace

ConditionResult EvaluateControlConditions(const SetupControlRecord& control) {
  if (control.Has(CONTROL_FLAG_READ_WRITE_MAP) && control.Opcode)
    RunReadAndWriteExpressions(control);
  if (control.Access() != ControlAccess::ByConditions) return ResultOfAccess(control.Access());
  return control.IsCheck() ? EvaluateCheck(control)
                           : EvaluateScopes(control.Condition, control.Opcode, control);
}

ConditionResult EvaluateOptionCondition(const SetupControlRecord& control,
                                        const IfrOpHeader* condition, const IfrOpHeader* option) {
  return EvaluateScopes(condition, option, control);
}

bool CheckPageInconsistency(const SetupPageRecord& page) {
  return ReportFailedCheck(page, CONTROL_TYPE_INCONSISTENT, CONDITION_INCONSISTENT,
                           StringId::InconsistencyError);
}

bool CheckInconsistency() {
  return ReportFailedCheckOfAnyPage(CONTROL_TYPE_INCONSISTENT, CONDITION_INCONSISTENT,
                                    StringId::InconsistencyError);
}

bool CheckNoSubmit() {
  return ReportFailedCheckOfAnyPage(CONTROL_TYPE_NOSUBMIT, CONDITION_NOSUBMIT,
                                    StringId::SubmitError);
}

uint16_t EvaluateDefaultExpression(const SetupControlRecord& control, MutableByteSpan value) {
  const uint16_t width = GetControlValueWidth(control);
  ExpressionValue result;
  if (!control.Opcode || width > value.size()) return 0;
  if (Failed(EvaluateIfrExpression(FindDefaultExpression(*control.Opcode), control, result)))
    return 0;
  const auto text =
      control.Type == CONTROL_TYPE_STRING ? result.GetText(control.Handle) : std::nullopt;
  if (!text && !result.IsNumber()) return 0;

  std::fill_n(value.begin(), width, 0);
  CopyBytes(value.first(width), text ? BytesOfRange(*text) : BytesOf(result.Number));
  return width;
}

}  // namespace qorv
