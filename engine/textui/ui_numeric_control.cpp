#include "engine/textui/ui_numeric_control.h"

#include <algorithm>
#include <climits>

#include "engine/screen/screen_drawing.h"
#include "engine/session/popup_texts.h"
#include "engine/textui/date_time_handlers.h"
#include "forms/questions.h"
#include "platform/format.h"
#include "platform/text.h"

namespace qorv {

namespace {

constexpr size_t kCharactersPerByte = 3;
// A sign and three digits.
constexpr size_t kShortestField = 4;
constexpr size_t kFieldMargin = 2;

NumberBase RadixOf(const efi::IfrOpHeader& opcode) {
  if (opcode.Op != efi::IfrOp::Numeric) return NumberBase::Hexadecimal;
  switch (opcode.As<efi::IfrNumeric>().Flags & efi::IfrNumeric::kDisplayMask) {
    case efi::IfrNumeric::kDisplayHex: return NumberBase::Hexadecimal;
    case efi::IfrNumeric::kDisplaySigned: return NumberBase::SignedDecimal;
    default: return NumberBase::Decimal;
  }
}

}  // namespace

Status UiEditControl::DrawContent() {
  DrawPrompt(PromptAttribute());
  const size_t width = std::min(maximumLength_, Less(ValueWidth(), kFieldMargin));
  std::u16string field = text_.substr(Less(text_.size(), width));
  field.resize(width, u' ');
  const uint8_t focused =
      colors_.BarBackground | (active_ ? colors_.BarForeground : colors_.FocusForeground);
  WriteScreenText(ValueColumn(), row_, field, focused_ ? focused : NormalAttribute());
  return Status::Success;
}

Status UiEditControl::TypeCharacter(char16_t character) {
  if (!std::exchange(active_, true)) text_.clear();
  if (text_.size() < maximumLength_) text_.push_back(character);
  return Status::Success;
}

Status UiEditControl::DeleteLastCharacter() {
  if (text_.empty()) return Status::Unsupported;
  active_ = true;
  text_.pop_back();
  return Status::Success;
}

Status UiNumericControl::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiEditControl::Initialize(record));
  const size_t width = GetQuestionWidth(record.Opcode);
  if (width == 0 || width > sizeof(uint64_t)) return Status::Unsupported;
  maximumLength_ = std::max(width * kCharactersPerByte, kShortestField);
  radix_ = RadixOf(*record.Opcode);
  minimum_ = FromStored(GetQuestionMinimum(record.Opcode));
  maximum_ = FromStored(GetQuestionMaximum(record.Opcode));
  step_ = GetQuestionStep(record.Opcode);
  return Status::Success;
}

UiNumericControl::Number UiNumericControl::FromStored(uint64_t bits) const {
  if (radix_ != NumberBase::SignedDecimal) return bits;
  const size_t unused = (sizeof bits - GetQuestionWidth(record_.Opcode)) * CHAR_BIT;
  return static_cast<int64_t>(bits << unused) >> unused;
}

UiNumericControl::Number UiNumericControl::CurrentValue() const {
  const Number stored = FromStored(ReadNumber().value_or(0));
  if (IsNumericInRange(stored)) return stored;
  const Number standard = FromStored(ReadNumber(ValueSource::StandardDefaults).value_or(0));
  return std::min(std::max(standard, minimum_), maximum_);
}

std::u16string UiNumericControl::FormatNumericControlValue(Number value) const {
  if (radix_ == NumberBase::SignedDecimal) return Format(u"%ld", static_cast<int64_t>(value));
  return Format(radix_ == NumberBase::Decimal ? u"%lu" : u"%lx", static_cast<uint64_t>(value));
}

bool UiNumericControl::IsDigit(char16_t character) const {
  return radix_ == NumberBase::Hexadecimal ? HexDigitValue(character).has_value()
                                           : IsDecimalDigit(character);
}

UiNumericControl::Number UiNumericControl::TypedValue() const {
  const bool negative = text_.starts_with(u'-');
  if (text_.empty() || (negative && text_.find(u'-', 1) != text_.npos)) return minimum_;
  const int base = ToUnderlying(radix_ == NumberBase::Hexadecimal ? radix_ : NumberBase::Decimal);
  Number value = 0;
  for (const char16_t character : text_.substr(negative || text_.starts_with(u'+') ? 1 : 0)) {
    if (!IsDigit(character)) break;
    value = value * base + *HexDigitValue(character);
  }
  return negative ? -value : value;
}

Status UiNumericControl::Draw() {
  return gDateTimeHandlersInstalled ? Status::Unsupported : UiEditControl::Draw();
}

Status UiNumericControl::DrawContent() {
  if (!active_) text_ = FormatNumericControlValue(CurrentValue());
  return UiEditControl::DrawContent();
}

Status UiNumericControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return RefreshOnTimer();
  return gDateTimeHandlersInstalled ? Status::Unsupported : HandleNumericControlKey(action);
}

Status UiNumericControl::HandleNumericControlKey(const UiActionRecord& action) {
  if (IsReadOnly()) return Status::Unsupported;
  if (!active_) text_ = FormatNumericControlValue(CurrentValue());
  const char16_t character = action.Key.UnicodeChar;
  switch (const SetupActionCode code = CodeOf(action)) {
    case SETUP_ACTION_ENTER: Commit(TypedValue()); return Status::Success;
    case SETUP_ACTION_PLUS:
    case SETUP_ACTION_MINUS: return HandleSign(code, character);
    case SETUP_ACTION_BACKSPACE: return DeleteLastCharacter();
    case SETUP_ACTION_ALPHA:
    case SETUP_ACTION_NUMERIC:
      return IsDigit(character) ? TypeCharacter(character) : Status::Unsupported;
    default:
      // Whatever leads away from the field commits it, and then has its usual effect.
      if (active_ && !(action.Type == UI_ACTION_CLICK && Contains(action.Click)))
        Commit(TypedValue());
      return Status::Unsupported;
  }
}

Status UiNumericControl::HandleSign(SetupActionCode code, char16_t character) {
  if (active_)
    return radix_ == NumberBase::SignedDecimal ? TypeCharacter(character) : Status::Unsupported;
  return StepNumericValue(code);
}

Status UiNumericControl::StepNumericValue(SetupActionCode code) {
  if (step_ == 0) return Status::Unsupported;
  const Number value = code == SETUP_ACTION_PLUS ? CurrentValue() + step_ : CurrentValue() - step_;
  if (IsNumericInRange(value)) Commit(value);
  return Status::Success;
}

void UiNumericControl::Commit(Number value) {
  if (IsNumericInRange(value)) {
    IgnoreStatus(CommitValue(StoredBytesOf(static_cast<uint64_t>(value))));
  } else {
    ShowUiMessageBox(kInvalidRangePopup, MessageBoxType::Ok);
  }
  active_ = false;
}

}  // namespace qorv
