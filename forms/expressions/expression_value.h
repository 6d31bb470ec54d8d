// The operands of expressions, and the operators that both evaluators share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/ifr/opcodes.h"
#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv {

struct ExpressionValue {
  IfrType Type = IfrType::Other;  // which stands for no value
  uint64_t Number = 0;            // of a String, its id
  // A computed text. It is kept here because a string added to the HII database stays for good.
  std::optional<std::u16string> Text;

  static ExpressionValue Boolean(bool value) { return {IfrType::Boolean, value}; }
  static ExpressionValue Unsigned(uint64_t value) { return {IfrType::Uint64, value}; }
  static ExpressionValue String(std::u16string text) {
    return {IfrType::String, 0, std::move(text)};
  }
  static ExpressionValue Undefined() { return {IfrType::Undefined}; }

  bool IsNumber() const { return Type <= IfrType::Date; }
  bool IsTrue() const { return static_cast<uint8_t>(Number) != 0; }
  // Empty for a value that is no string, or whose id has no text.
  std::optional<std::u16string> GetText(efi::HiiHandle handle) const;
};

// Popping an empty stack is AccessDenied.
class ExpressionStack {
 public:
  // `handle` has the strings that the expression names.
  explicit ExpressionStack(efi::HiiHandle handle) : handle_(handle) {}

  efi::HiiHandle Handle() const { return handle_; }
  bool Empty() const { return values_.empty(); }

  // Always succeeds; the status lets an operator end with it.
  Status Push(ExpressionValue value);
  Status Pop(ExpressionValue& value);

  // These give InvalidParameter for a value of another type.
  Status PopBoolean(bool& value);
  Status PopNumber(uint64_t& value);
  Status PopInteger(uint64_t& value);
  // Unsupported for a value that is no string, NotFound for an id without a text.
  Status PopText(std::u16string& text);

 private:
  efi::HiiHandle handle_;
  std::vector<ExpressionValue> values_;
};

// Negative, zero or positive; empty when the two cannot be compared.
std::optional<int> CompareExpressionValues(const ExpressionValue& a, const ExpressionValue& b,
                                           efi::HiiHandle handle);

// The value of an opcode UINT8 to UINT64.
ExpressionValue IntegerConstant(const IfrOpHeader& opcode);

constexpr bool IsComparison(IfrOp op) { return op >= IfrOp::Equal && op <= IfrOp::LessEqual; }
constexpr bool IsArithmetic(IfrOp op) {
  return op >= IfrOp::BitwiseAnd && op <= IfrOp::Modulo && op != IfrOp::BitwiseNot;
}

// Each replaces the top two values by its result.
Status ApplyComparison(IfrOp op, ExpressionStack& stack);
Status ApplyArithmetic(IfrOp op, ExpressionStack& stack);

}  // namespace qorv
