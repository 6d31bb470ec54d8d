#include "forms/expressions/string_operators.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "engine/util/config_hex.h"
#include "platform/format.h"
#include "platform/text.h"

namespace qorv {
namespace {

// By the format operand of TO_STRING.
constexpr std::u16string_view kNumberFormats[] = {u"%ld", u"%ld", u"%lx", u"%lX"};

constexpr uint8_t kFindIgnoringCase = 1;
constexpr uint8_t kSpanFirstMatching = 0;
constexpr std::u16string_view kHexPrefix = u"0X";
constexpr uint64_t kNotFound = UINT64_MAX;

void MakeUpperAscii(std::u16string& text) {
  std::transform(text.begin(), text.end(), text.begin(), ToUpperAscii);
}

// `deeper` was pushed before `top`.
Status PopTwoTexts(ExpressionStack& stack, std::u16string& deeper, std::u16string& top) {
  RETURN_IF_ERROR(stack.PopText(top));
  return stack.PopText(deeper);
}

std::u16string_view TokenOf(std::u16string_view text, std::u16string_view delimiter,
                            uint64_t count) {
  if (delimiter.empty()) return {};
  for (; count != 0; --count) {
    const size_t position = text.find(delimiter);
    if (position == text.npos) return {};
    text.remove_prefix(position + delimiter.size());
  }
  return text.substr(0, text.find(delimiter));
}

bool StopsSpan(char16_t character, std::u16string_view ranges, bool stopInside) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if ((character >= ranges[i] && character <= ranges[i + 1]) == stopInside) return true;
  }
  return false;
}

}  // namespace

Status IfrToString(ExpressionStack& stack, uint8_t format) {
  ExpressionValue value;
  RETURN_IF_ERROR(stack.Pop(value));
  if (value.Type == IfrType::String) return stack.Push(value);
  if (value.Type == IfrType::Boolean)
    return stack.Push(ExpressionValue::String(value.IsTrue() ? u"True" : u"False"));
  if (!IsInteger(value.Type) || format >= std::size(kNumberFormats)) return Status::Unsupported;
  return stack.Push(
      ExpressionValue::String(Format(kNumberFormats[format], static_cast<int64_t>(value.Number))));
}

Status IfrToUint(ExpressionStack& stack) {
  ExpressionValue value;
  RETURN_IF_ERROR(stack.Pop(value));
  if (value.IsNumber()) return stack.Push(ExpressionValue::Unsigned(value.Number));
  if (value.Type != IfrType::String) return Status::Unsupported;
  auto text = value.GetText(stack.Handle());
  if (!text) return Status::NotFound;

  MakeUpperAscii(*text);
  uint64_t number = 0;
  if (const size_t prefix = text->find(kHexPrefix); prefix != text->npos) {
    RETURN_IF_ERROR(
        HexStringToBufferReversed(MutableBytesOf(number), text->substr(prefix + kHexPrefix.size()))
            .Result);
  }
  return stack.Push(ExpressionValue::Unsigned(number));
}

Status IfrToBoolean(ExpressionStack& stack) {
  ExpressionValue value;
  RETURN_IF_ERROR(stack.Pop(value));
  if (value.IsNumber()) return stack.Push(ExpressionValue::Boolean(value.Number != 0));
  if (value.Type != IfrType::String) return stack.Push(value);
  const auto text = value.GetText(stack.Handle());
  if (!text) return Status::InvalidParameter;
  if (*text != u"true" && *text != u"false") return stack.Push({});
  return stack.Push(ExpressionValue::Boolean(*text == u"true"));
}

Status IfrChangeCase(ExpressionStack& stack, IfrOp op) {
  std::u16string text;
  RETURN_IF_ERROR(stack.PopText(text));
  auto* collation = LocateUnicodeCollation();
  if (!collation) return Status::NotFound;
  (op == IfrOp::ToLower ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  return stack.Push(ExpressionValue::String(text));
}

Status IfrLength(ExpressionStack& stack) {
  ExpressionValue value;
  RETURN_IF_ERROR(stack.Pop(value));
  const auto text = value.GetText(stack.Handle());
  return text ? stack.Push(ExpressionValue::Unsigned(text->size())) : Status::InvalidParameter;
}

Status IfrCatenate(ExpressionStack& stack) {
  // Repeated doubling would otherwise let a few opcodes use up all memory.
  constexpr size_t kMaxLength = 0x8000;
  std::u16string first, second;
  RETURN_IF_ERROR(PopTwoTexts(stack, first, second));
  if (first.size() + second.size() > kMaxLength) return Status::OutOfResources;
  return stack.Push(ExpressionValue::String(first + second));
}

Status IfrMatch(ExpressionStack& stack) {
  std::u16string pattern, text;
  RETURN_IF_ERROR(PopTwoTexts(stack, pattern, text));
  auto* collation = LocateUnicodeCollation();
  if (!collation) return Status::NotFound;
  return stack.Push(
      ExpressionValue::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str())));
}

Status IfrFind(ExpressionStack& stack, uint8_t format) {
  if (format > kFindIgnoringCase) return Status::Unsupported;
  uint64_t start = 0;
  std::u16string text, wanted;
  RETURN_IF_ERROR(stack.PopInteger(start));
  RETURN_IF_ERROR(PopTwoTexts(stack, text, wanted));
  if (format == kFindIgnoringCase) {
    MakeUpperAscii(text);
    MakeUpperAscii(wanted);
  }
  static_assert(std::u16string::npos == kNotFound);
  return stack.Push(
      ExpressionValue::Unsigned(start < text.size() ? text.find(wanted, start) : kNotFound));
}

Status IfrMid(ExpressionStack& stack) {
  uint64_t start = 0, length = 0;
  std::u16string text;
  RETURN_IF_ERROR(stack.PopInteger(length));
  RETURN_IF_ERROR(stack.PopInteger(start));
  RETURN_IF_ERROR(stack.PopText(text));
  return stack.Push(
      ExpressionValue::String(start < text.size() ? text.substr(start, length) : u""));
}

Status IfrToken(ExpressionStack& stack) {
  uint64_t count = 0;
  std::u16string text, delimiter;
  RETURN_IF_ERROR(stack.PopInteger(count));
  RETURN_IF_ERROR(PopTwoTexts(stack, text, delimiter));
  return stack.Push(ExpressionValue::String(std::u16string(TokenOf(text, delimiter, count))));
}

Status IfrSpan(ExpressionStack& stack, uint8_t flags) {
  uint64_t position = 0;
  std::u16string text, ranges;
  RETURN_IF_ERROR(stack.PopInteger(position));
  RETURN_IF_ERROR(PopTwoTexts(stack, text, ranges));
  if (position >= text.size()) return Status::Unsupported;
  while (position < text.size() && !StopsSpan(text[position], ranges, flags == kSpanFirstMatching))
    ++position;
  return stack.Push(ExpressionValue::Unsigned(position));
}

}  // namespace qorv
