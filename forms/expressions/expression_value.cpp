#include "forms/expressions/expression_value.h"

#include "engine/strings/hii_strings.h"

namespace qorv {
namespace {

constexpr uint64_t kShiftMask = 63;

bool Satisfies(IfrOp comparison, int order) {
  switch (comparison) {
    case IfrOp::Equal: return order == 0;
    case IfrOp::NotEqual: return order != 0;
    case IfrOp::GreaterThan: return order > 0;
    case IfrOp::GreaterEqual: return order >= 0;
    case IfrOp::LessThan: return order < 0;
    default: return order <= 0;
  }
}

std::optional<uint64_t> Calculate(IfrOp op, uint64_t a, uint64_t b) {
  // Products and quotients take only the low half of their second operand.
  const auto low = static_cast<uint32_t>(b);
  switch (op) {
    case IfrOp::BitwiseAnd: return a & b;
    case IfrOp::BitwiseOr: return a | b;
    case IfrOp::ShiftLeft: return a << (b & kShiftMask);
    case IfrOp::ShiftRight: return a >> (b & kShiftMask);
    case IfrOp::Add: return a + b;
    case IfrOp::Subtract: return a - b;
    case IfrOp::Multiply: return a * low;
    default: break;
  }
  if (low == 0) return std::nullopt;
  return op == IfrOp::Divide ? a / low : a % low;
}

}  // namespace

std::optional<std::u16string> ExpressionValue::GetText(efi::HiiHandle handle) const {
  if (Type != IfrType::String) return std::nullopt;
  return Text ? Text : GetHiiString(handle, static_cast<StringId>(Number));
}

Status ExpressionStack::Push(ExpressionValue value) {
  values_.push_back(std::move(value));
  return Status::Success;
}

Status ExpressionStack::Pop(ExpressionValue& value) {
  if (values_.empty()) return Status::AccessDenied;
  value = std::move(values_.back());
  values_.pop_back();
  return Status::Success;
}

Status ExpressionStack::PopBoolean(bool& value) {
  ExpressionValue top;
  RETURN_IF_ERROR(Pop(top));
  value = top.IsTrue();
  return top.Type == IfrType::Boolean ? Status::Success : Status::InvalidParameter;
}

Status ExpressionStack::PopNumber(uint64_t& value) {
  ExpressionValue top;
  RETURN_IF_ERROR(Pop(top));
  value = top.Number;
  return top.IsNumber() ? Status::Success : Status::InvalidParameter;
}

Status ExpressionStack::PopInteger(uint64_t& value) {
  ExpressionValue top;
  RETURN_IF_ERROR(Pop(top));
  value = top.Number;
  return IsInteger(top.Type) ? Status::Success : Status::InvalidParameter;
}

Status ExpressionStack::PopText(std::u16string& text) {
  ExpressionValue top;
  RETURN_IF_ERROR(Pop(top));
  if (top.Type != IfrType::String) return Status::Unsupported;
  auto found = top.GetText(handle_);
  if (!found) return Status::NotFound;
  text = std::move(*found);
  return Status::Success;
}

std::optional<int> CompareExpressionValues(const ExpressionValue& a, const ExpressionValue& b,
                                           efi::HiiHandle handle) {
  if (a.IsNumber() && b.IsNumber()) {
    const auto difference = static_cast<int64_t>(a.Number - b.Number);
    return (difference > 0) - (difference < 0);
  }
  if (a.Type == IfrType::String && b.Type == IfrType::String && a.Number != 0 &&
      a.Number == b.Number)
    return 0;
  const auto textA = a.GetText(handle);
  const auto textB = b.GetText(handle);
  if (!textA || !textB) return std::nullopt;
  return textA->compare(*textB);
}

ExpressionValue IntegerConstant(const IfrOpHeader& opcode) {
  const IfrType type = ConstantType(opcode.Op);
  return {type, NumberFrom(BytesAfter<IfrOpHeader>(opcode), WidthOfType(type))};
}

Status ApplyComparison(IfrOp op, ExpressionStack& stack) {
  ExpressionValue a, b;
  RETURN_IF_ERROR(stack.Pop(b));
  if (b.Type > IfrType::Boolean && b.Type != IfrType::String) return Status::InvalidParameter;
  RETURN_IF_ERROR(stack.Pop(a));
  const auto order = CompareExpressionValues(a, b, stack.Handle());
  return order ? stack.Push(ExpressionValue::Boolean(Satisfies(op, *order)))
               : Status::InvalidParameter;
}

Status ApplyArithmetic(IfrOp op, ExpressionStack& stack) {
  uint64_t a = 0, b = 0;
  RETURN_IF_ERROR(stack.PopNumber(b));
  RETURN_IF_ERROR(stack.PopNumber(a));
  const auto result = Calculate(op, a, b);
  return result ? stack.Push(ExpressionValue::Unsigned(*result)) : Status::InvalidParameter;
}

}  // namespace qorv
