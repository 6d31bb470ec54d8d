#include <algorithm>

#include "engine/variables/variable_cache.h"
#include "forms/expressions/evaluator.h"
#include "forms/expressions/question_refs.h"
#include "forms/form_data.h"

namespace qorv {
namespace {

// GET and SET. A store that is missing reads as 0 and takes nothing.
void AccessStorage(const IfrOpHeader& opcode, ExpressionStack& stack) {
  const auto& access = opcode.As<efi::IfrStorageAccess>();
  const uint32_t variable =
      FindVariableByVarstoreId(access.VarStoreId, stack.Handle()).value_or(kNoVariable);
  ExpressionValue value{access.Type};
  const auto bytes =
      MutableBytesOf(value.Number).first(std::min(WidthOfType(access.Type), sizeof value.Number));
  if (opcode.Op == IfrOp::Get) {
    IgnoreStatus(GetVariableBytes(variable, access.VarStoreInfo, bytes));
  } else if (Failed(stack.Pop(value))) {
    return;
  } else if (value.Type != IfrType::Undefined) {
    IgnoreStatus(SetVariableBytes(variable, access.VarStoreInfo, bytes));
  }
  IgnoreStatus(stack.Push(value));
}

Status Choose(ExpressionStack& stack) {
  ExpressionValue condition, whenTrue, whenFalse;
  RETURN_IF_ERROR(stack.Pop(whenFalse));
  RETURN_IF_ERROR(stack.Pop(whenTrue));
  RETURN_IF_ERROR(stack.Pop(condition));
  return stack.Push(condition.IsTrue() ? whenTrue : whenFalse);
}

// The scope holds pairs of constants, a match and its result.
Status Map(const IfrOpHeader& map, ExpressionStack& stack) {
  ExpressionValue value;
  RETURN_IF_ERROR(stack.Pop(value));
  const IfrOpHeader* end = ScopeEnd(&map);
  for (const IfrOpHeader* match = map.Next(); match < end && match->Next() < end;
       match = match->Next()->Next()) {
    const IfrOpHeader& result = *match->Next();
    if (!IsIntegerConstant(match->Op) || !IsIntegerConstant(result.Op)) continue;
    if (CompareExpressionValues(value, IntegerConstant(*match), nullptr) == 0)
      return stack.Push(IntegerConstant(result));
  }
  return stack.Push(ExpressionValue::Undefined());
}

Status Calculate(IfrOp op, ExpressionStack& stack) {
  RETURN_IF_ERROR(ApplyArithmetic(op, stack));
  if (op != IfrOp::Modulo) return Status::Success;
  // This language has no remainders.
  ExpressionValue remainder;
  RETURN_IF_ERROR(stack.Pop(remainder));
  return stack.Push(ExpressionValue::Undefined());
}

Status Step(const IfrOpHeader& opcode, const SetupControlRecord& control, ExpressionStack& stack) {
  if (IsIntegerConstant(opcode.Op)) return stack.Push(IntegerConstant(opcode));
  if (IsArithmetic(opcode.Op)) return Calculate(opcode.Op, stack);
  if (IsComparison(opcode.Op)) IgnoreStatus(ApplyComparison(opcode.Op, stack));
  if (opcode.Op == IfrOp::Get || opcode.Op == IfrOp::Set) AccessStorage(opcode, stack);
  if (opcode.Op == IfrOp::Conditional) return Choose(stack);
  if (opcode.Op == IfrOp::Map) return Map(opcode, stack);
  if (opcode.Op == IfrOp::This) {
    ExpressionValue value;
    RETURN_IF_ERROR(GetOwnQuestionValue(control, value));
    return stack.Push(value);
  }
  return Status::Success;
}

}  // namespace

ExpressionValue EvaluateValueExpression(const IfrOpHeader& first,
                                        const SetupControlRecord& control) {
  ExpressionStack stack(control.Handle);
  const IfrOpHeader* end = SkipScope(&first);
  for (const IfrOpHeader* opcode = &first; opcode < end;
       opcode = opcode->Op == IfrOp::Map ? SkipScope(opcode) : opcode->Next()) {
    if (opcode->Op == IfrOp::Undefined || Failed(Step(*opcode, control, stack)))
      return ExpressionValue::Undefined();
  }
  ExpressionValue result;
  return Succeeded(stack.Pop(result)) ? result : ExpressionValue::Undefined();
}

}  // namespace qorv
