#include "forms/expressions/evaluator.h"

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "forms/expressions/question_refs.h"
#include "forms/expressions/string_operators.h"
#include "platform/byte_reader.h"

namespace qorv {
namespace {

constexpr uint16_t kFormsVersion = 0x0231;
// Rules may refer to rules, and so to themselves.
constexpr int kMaxRuleUses = 64;

class Evaluator {
 public:
  Evaluator(const SetupControlRecord& control, int& ruleUses)
      : control_(control), ruleUses_(ruleUses), stack_(control.Handle) {}

  Status Run(const IfrOpHeader* opcode, ExpressionValue& result) {
    result = {};
    for (; const auto status = Step(*opcode); opcode = opcode->Next()) {
      if (Failed(*status) || abandoned_) return *status;
    }
    ExpressionValue top;
    RETURN_IF_ERROR(stack_.Pop(top));
    if (!stack_.Empty()) return Status::InvalidParameter;
    result = std::move(top);
    return Status::Success;
  }

 private:
  // Empty for an opcode that is no part of an expression.
  std::optional<Status> Step(const IfrOpHeader& opcode) {
    if (const auto constant = ConstantOf(opcode)) return stack_.Push(*constant);
    if (IsComparison(opcode.Op)) return ApplyComparison(opcode.Op, stack_);
    if (IsArithmetic(opcode.Op)) return ApplyArithmetic(opcode.Op, stack_);

    switch (opcode.Op) {
      case IfrOp::EqIdVal:
      case IfrOp::EqIdId:
      case IfrOp::EqIdValList: return CompareQuestion(opcode);
      case IfrOp::And:
      case IfrOp::Or: return Connect(opcode.Op);
      case IfrOp::Not: return Negate();
      case IfrOp::BitwiseNot: return Complement();
      case IfrOp::Conditional: return Choose();
      case IfrOp::Dup: return Duplicate();
      case IfrOp::This: return PushOwnValue();
      case IfrOp::QuestionRef1:
        return PushQuestion(opcode.As<efi::IfrWordOperand>().Value, control_.PageId);
      case IfrOp::QuestionRef2: return PushComputedQuestion(control_.PageId);
      case IfrOp::QuestionRef3: return PushComputedQuestion(FindReferencedPage(opcode, control_));
      case IfrOp::StringRef2: return PushComputedString();
      case IfrOp::RuleRef: return PushRule(ByteOperand(opcode));
      case IfrOp::ToLower:
      case IfrOp::ToUpper: return IfrChangeCase(stack_, opcode.Op);
      case IfrOp::ToUint: return IfrToUint(stack_);
      case IfrOp::ToString: return IfrToString(stack_, ByteOperand(opcode));
      case IfrOp::ToBoolean: return IfrToBoolean(stack_);
      case IfrOp::Length: return IfrLength(stack_);
      case IfrOp::Catenate: return IfrCatenate(stack_);
      case IfrOp::Match: return IfrMatch(stack_);
      case IfrOp::Find: return IfrFind(stack_, ByteOperand(opcode));
      case IfrOp::Mid: return IfrMid(stack_);
      case IfrOp::Token: return IfrToken(stack_);
      case IfrOp::Span: return IfrSpan(stack_, ByteOperand(opcode));
      default: return std::nullopt;
    }
  }

  static uint8_t ByteOperand(const IfrOpHeader& opcode) {
    return opcode.As<efi::IfrByteOperand>().Value;
  }

  static std::optional<ExpressionValue> ConstantOf(const IfrOpHeader& opcode) {
    if (IsIntegerConstant(opcode.Op)) return IntegerConstant(opcode);
    switch (opcode.Op) {
      case IfrOp::True: return ExpressionValue::Boolean(true);
      case IfrOp::False: return ExpressionValue::Boolean(false);
      case IfrOp::Zero: return ExpressionValue{IfrType::Uint8, 0};
      case IfrOp::One: return ExpressionValue{IfrType::Uint8, 1};
      case IfrOp::Ones: return ExpressionValue::Unsigned(UINT64_MAX);
      case IfrOp::Version: return ExpressionValue{IfrType::Uint16, kFormsVersion};
      case IfrOp::Undefined: return ExpressionValue{};
      case IfrOp::StringRef1:
        return ExpressionValue{IfrType::String, opcode.As<efi::IfrWordOperand>().Value};
      default: return std::nullopt;
    }
  }

  Status CompareQuestion(const IfrOpHeader& opcode) {
    ExpressionValue value;
    RETURN_IF_ERROR(
        GetQuestionRefValue(opcode.As<efi::IfrEqIdVal>().QuestionId, control_.PageId, value));
    bool equal = false;
    if (opcode.Op == IfrOp::EqIdVal) {
      equal = value.Number == opcode.As<efi::IfrEqIdVal>().Value;
    } else if (opcode.Op == IfrOp::EqIdId) {
      ExpressionValue other;
      RETURN_IF_ERROR(
          GetQuestionRefValue(opcode.As<efi::IfrEqIdId>().QuestionId2, control_.PageId, other));
      equal = value.Number == other.Number;
    } else {
      ByteReader list(BytesAfter<efi::IfrEqIdValList>(opcode));
      for (size_t left = opcode.As<efi::IfrEqIdValList>().Count; left != 0; --left) {
        equal |= list.Le16() == static_cast<uint16_t>(value.Number);
      }
    }
    return stack_.Push(ExpressionValue::Boolean(equal));
  }

  Status Connect(IfrOp op) {
    bool a = false, b = false;
    RETURN_IF_ERROR(stack_.PopBoolean(b));
    RETURN_IF_ERROR(stack_.PopBoolean(a));
    return stack_.Push(ExpressionValue::Boolean(op == IfrOp::And ? a && b : a || b));
  }

  Status Negate() {
    bool value = false;
    RETURN_IF_ERROR(stack_.PopBoolean(value));
    return stack_.Push(ExpressionValue::Boolean(!value));
  }

  Status Complement() {
    uint64_t value = 0;
    RETURN_IF_ERROR(stack_.PopNumber(value));
    return stack_.Push(ExpressionValue::Unsigned(~value));
  }

  Status Choose() {
    ExpressionValue whenTrue, whenFalse;
    bool condition = false;
    RETURN_IF_ERROR(stack_.Pop(whenFalse));
    RETURN_IF_ERROR(stack_.Pop(whenTrue));
    RETURN_IF_ERROR(stack_.PopBoolean(condition));
    return stack_.Push(condition ? whenTrue : whenFalse);
  }

  Status Duplicate() {
    ExpressionValue value;
    RETURN_IF_ERROR(stack_.Pop(value));
    RETURN_IF_ERROR(stack_.Push(value));
    return stack_.Push(value);
  }

  Status PopId(uint16_t& id) {
    ExpressionValue value;
    RETURN_IF_ERROR(stack_.Pop(value));
    id = static_cast<uint16_t>(value.Number);
    return IsInteger(value.Type) && value.Number == id ? Status::Success : Status::NotFound;
  }

  Status PushOwnValue() {
    ExpressionValue value;
    RETURN_IF_ERROR(GetOwnQuestionValue(control_, value));
    return stack_.Push(value);
  }

  Status PushQuestion(uint16_t questionId, uint16_t pageId) {
    ExpressionValue value;
    RETURN_IF_ERROR(GetQuestionRefValue(questionId, pageId, value));
    return stack_.Push(value);
  }

  Status PushComputedQuestion(std::optional<uint16_t> pageId) {
    uint16_t questionId = 0;
    RETURN_IF_ERROR(PopId(questionId));
    abandoned_ = !pageId;
    return pageId ? PushQuestion(questionId, *pageId) : Status::Success;
  }

  Status PushComputedString() {
    uint16_t id = 0;
    RETURN_IF_ERROR(PopId(id));
    return stack_.Push(
        ExpressionValue::String(HiiText(control_.Handle, static_cast<StringId>(id))));
  }

  Status PushRule(uint8_t ruleId) {
    const SetupPageRecord* page = GetPageRecord(control_.PageId);
    if (!page) return Status::NotFound;
    if (++ruleUses_ > kMaxRuleUses) return Status::InvalidParameter;
    for (const SetupControlRecord& rule : PageControls(*page)) {
      if (rule.Type != CONTROL_TYPE_RULE || rule.QuestionId != ruleId || !rule.Condition) continue;
      ExpressionValue value;
      RETURN_IF_ERROR(Evaluator(control_, ruleUses_).Run(rule.Condition, value));
      return stack_.Push(value);
    }
    return Status::NotFound;
  }

  const SetupControlRecord& control_;
  int& ruleUses_;
  ExpressionStack stack_;
  bool abandoned_ = false;  // The evaluation ends in success but without a value.
};

}  // namespace

Status EvaluateIfrExpression(const IfrOpHeader* holder, const SetupControlRecord& control,
                             ExpressionValue& result) {
  result = {};
  if (!holder || !holder->OpensScope() || (!IsCondition(holder->Op) && holder->Op != IfrOp::Value))
    return Status::Success;
  int ruleUses = 0;
  return Evaluator(control, ruleUses).Run(holder->Next(), result);
}

}  // namespace qorv
