#include "setupapp/rows/question_content.h"

#include <algorithm>
#include <bit>

#include "engine/strings/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/conditions.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "generated/setup_layout.h"
#include "platform/text.h"

namespace qorv {
namespace {

bool IsStoredIn(const SetupControlRecord& control, VariableIndex first, VariableIndex second) {
  const VariableId variable = control.VariableIndex;
  return variable == first || variable == second;
}

MutableByteSpan QuestionBytesOf(uint64_t& number, const SetupControlRecord& control) {
  return MutableBytesOf(number).first(
      std::min<size_t>(GetQuestionWidth(control.Opcode), sizeof number));
}

std::optional<uint64_t> ReadNumber(const SetupControlRecord& control, ValueSource source) {
  uint64_t number = 0;
  const Status status =
      GetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                       QuestionBytesOf(number, control), source);
  if (Failed(status)) return std::nullopt;
  return number;
}

std::u16string ReadQuestionString(const SetupControlRecord& control) {
  Buffer bytes = Buffer::Allocate(GetQuestionWidth(control.Opcode));
  IgnoreStatus(
      GetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode), bytes.Span()));
  return Utf16FromBytes(bytes.Span());
}

size_t RepairOneOfValue(const SetupControlRecord& control, const ControlOptions& options) {
  const bool hasDefault = control.DefaultWidth != 0;
  if (const auto standard =
          hasDefault ? ReadNumber(control, ValueSource::StandardDefaults) : std::nullopt) {
    const auto index = FindOptionIndex(options, *standard);
    if (index && !Failed(WriteQuestionNumber(control, *standard))) return *index;
  }
  const auto smallest = std::ranges::min_element(options.Options, {}, &ControlOption::Value);
  IgnoreStatus(WriteQuestionNumber(control, smallest->Value));
  return static_cast<size_t>(smallest - options.Options.begin());
}

ControlData SelectedOption(const SetupControlRecord& control) {
  const ControlOptions options = GetControlOptions(control);
  if (options.Options.empty() || ConditionStateOf(control) == ControlState::Hidden) return {};
  // These two are commands: their first option invites a choice.
  if (IsStoredIn(control, VariableIndex::DeleteBootOption, VariableIndex::DeleteDriverOption)) {
    return uint64_t{0};
  }
  if (const auto index = FindOptionIndex(options, ReadQuestionNumber(control))) return *index;
  // Writing into an order would rearrange it.
  if (IsStoredIn(control, VariableIndex::BootOrder, VariableIndex::DriverOrder)) return uint64_t{0};
  return RepairOneOfValue(control, options);
}

// Only the question's own fields, so that a date does not differ from one second to the next.
ControlData DateOrTime(const SetupControlRecord& control) {
  efi::Time now{};
  if (Failed(GetDateTimeControlValue(control, now))) return {};
  efi::Time shown{};
  CopyDateOrTime(shown, now, control.Type);
  return shown;
}

OptionList BuildOptionList(const SetupControlRecord& control) {
  const ControlOptions options = GetControlOptions(control);
  OptionList list;
  for (const ControlOption& option : options.Options) {
    list.Texts.push_back(HiiText(options.Handle, option.Text));
  }
  return list;
}

// The kinds and storages of one signedness are consecutive, from 1 to 8 bytes.
template <typename Enum>
Enum ByWidth(Enum oneByte, const SetupControlRecord& control) {
  const unsigned width =
      std::clamp<unsigned>(GetQuestionWidth(control.Opcode), 1, sizeof(uint64_t));
  return static_cast<Enum>(ToUnderlying(oneByte) + static_cast<uint32_t>(std::countr_zero(width)));
}

bool IsSigned(const SetupControlRecord& control) {
  return NumberFormatOf(control) == NumberFormat::SignedDecimal;
}

}  // namespace

std::u16string PromptOf(const SetupControlRecord& control) {
  if (!control.Opcode) return {};
  const efi::IfrOp op = control.Opcode->Op;
  const bool isStatement = op == efi::IfrOp::Subtitle || op == efi::IfrOp::Text;
  return HiiText(control.Handle, isStatement ? control.Opcode->As<efi::IfrStatement>().Prompt
                                             : GetQuestionPromptToken(control.Opcode));
}

std::u16string TrimmedPromptOf(const SetupControlRecord& control) {
  return std::u16string(TrimLeadingSpaces(TrimTrailingBlanks(PromptOf(control))));
}

std::u16string PromptOf(const RowQuestion& question) {
  return question.Prompt ? *question.Prompt : PromptOf(*question.Control);
}

std::u16string HelpOf(const RowQuestion& question) {
  if (question.Help) return *question.Help;
  return HiiText(question.Control->Handle, GetQuestionHelpToken(question.Control->Opcode));
}

ControlState StateByConditionsAlone(const SetupControlRecord& control) {
  switch (EvaluateControlConditions(control)) {
    case CONDITION_SUPPRESS: return ControlState::Hidden;
    case CONDITION_GRAYOUT: return ControlState::Grayed;
    default: return ControlState::Normal;
  }
}

ControlState ConditionStateOf(const SetupControlRecord& control) {
  const ControlState state = StateByConditionsAlone(control);
  const bool isLocked = state == ControlState::Normal && control.Has(CONTROL_FLAG_READ_ONLY);
  return isLocked ? ControlState::Grayed : state;
}

NumberFormat NumberFormatOf(const SetupControlRecord& control) {
  if (control.Opcode->Op != efi::IfrOp::Numeric) return NumberFormat::Hex;
  switch (control.Opcode->As<efi::IfrNumeric>().Flags & efi::IfrNumeric::kDisplayMask) {
    case efi::IfrNumeric::kDisplaySigned: return NumberFormat::SignedDecimal;
    case efi::IfrNumeric::kDisplayHex: return NumberFormat::Hex;
    default: return NumberFormat::UnsignedDecimal;
  }
}

ValueKind NumericKindOf(const SetupControlRecord& control) {
  return ByWidth(IsSigned(control) ? ValueKind::Int8 : ValueKind::Uint8, control);
}

ValueStorage NumericStorageOf(const SetupControlRecord& control) {
  return ByWidth(IsSigned(control) ? ValueStorage::Int8 : ValueStorage::Uint8, control);
}

uint64_t ReadQuestionNumber(const SetupControlRecord& control) {
  return ReadNumber(control, ValueSource::Current).value_or(0);
}

Status WriteQuestionNumber(const SetupControlRecord& control, uint64_t value) {
  return SetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                          QuestionBytesOf(value, control));
}

std::optional<size_t> FindOptionIndex(const ControlOptions& options, uint64_t value) {
  const auto found = std::ranges::find(options.Options, value, &ControlOption::Value);
  if (found == options.Options.end()) return std::nullopt;
  return found - options.Options.begin();
}

void CopyDateOrTime(efi::Time& to, const efi::Time& from, ControlType type) {
  if (type == CONTROL_TYPE_DATE) {
    to.Year = from.Year;
    to.Month = from.Month;
    to.Day = from.Day;
  } else {
    to.Hour = from.Hour;
    to.Minute = from.Minute;
    to.Second = from.Second;
  }
}

ControlData QuestionValueText(const SetupControlRecord& control) {
  switch (control.Type) {
    case CONTROL_TYPE_TEXT:
      if (control.Opcode->Op != efi::IfrOp::Text) return {};
      return HiiText(control.Handle, control.Opcode->As<efi::IfrText>().TextTwo);
    case CONTROL_TYPE_DATE:
    case CONTROL_TYPE_TIME: return DateOrTime(control);
    case CONTROL_TYPE_ONE_OF: return SelectedOption(control);
    case CONTROL_TYPE_NUMERIC:
    case CONTROL_TYPE_CHECKBOX: return ReadQuestionNumber(control);
    case CONTROL_TYPE_STRING: return ReadQuestionString(control);
    default: return {};
  }
}

ControlValue QuestionValueRecord(const SetupControlRecord& control) {
  const uint64_t minimum = GetQuestionMinimum(control.Opcode);
  const uint64_t maximum = GetQuestionMaximum(control.Opcode);
  switch (control.Type) {
    case CONTROL_TYPE_ONE_OF: return BuildOptionList(control);
    case CONTROL_TYPE_NUMERIC:
      return NumberRange{minimum, maximum, GetQuestionStep(control.Opcode),
                         NumberFormatOf(control)};
    case CONTROL_TYPE_STRING:
      return TextLimits{static_cast<uint16_t>(minimum), static_cast<uint16_t>(maximum)};
    default: return {};
  }
}

}  // namespace qorv
