#include "forms/questions.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "forms/ifr/opcodes.h"
#include "generated/setup_layout.h"

namespace qorv {
namespace {

constexpr Guid kSpecialCheckboxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

enum class Limit { Minimum, Maximum, Step };

bool Is(const IfrOpHeader* opcode, IfrOp op) { return opcode && opcode->Op == op; }

uint64_t NumericLimit(const IfrOpHeader* opcode, Limit limit) {
  if (!Is(opcode, IfrOp::Numeric)) return 0;
  const size_t width = WidthOfType(NumericType(*opcode));
  return NumberFrom(BytesAfter<efi::IfrNumeric>(*opcode).subspan(ToUnderlying(limit) * width),
                    width);
}

}  // namespace

const efi::IfrQuestion* AsQuestion(const IfrOpHeader* opcode) {
  return opcode && IsQuestion(opcode->Op) ? &opcode->As<efi::IfrQuestion>() : nullptr;
}

efi::IfrQuestion* AsQuestion(IfrOpHeader* opcode) {
  return opcode && IsQuestion(opcode->Op) ? &opcode->As<efi::IfrQuestion>() : nullptr;
}

StringId GetQuestionPromptToken(const IfrOpHeader* opcode) {
  return AsQuestion(opcode) || Is(opcode, IfrOp::ResetButton)
             ? opcode->As<efi::IfrStatement>().Prompt
             : kNoString;
}

StringId GetQuestionHelpToken(const IfrOpHeader* opcode) {
  const bool hasHelp =
      AsQuestion(opcode) || Is(opcode, IfrOp::ResetButton) || Is(opcode, IfrOp::Text);
  return hasHelp ? opcode->As<efi::IfrStatement>().Help : kNoString;
}

StringId GetTitleToken(const IfrOpHeader* opcode) {
  if (Is(opcode, IfrOp::Form)) return opcode->As<efi::IfrForm>().Title;
  if (Is(opcode, IfrOp::Subtitle)) return opcode->As<efi::IfrStatement>().Prompt;
  return Is(opcode, IfrOp::FormSet) ? opcode->As<efi::IfrFormSet>().Title : kNoString;
}

uint64_t GetQuestionMinimum(const IfrOpHeader* opcode) {
  if (Is(opcode, IfrOp::Password)) return opcode->As<efi::IfrPassword>().MinSize;
  if (Is(opcode, IfrOp::String)) return opcode->As<efi::IfrString>().MinSize;
  return NumericLimit(opcode, Limit::Minimum);
}

uint64_t GetQuestionMaximum(const IfrOpHeader* opcode) {
  if (Is(opcode, IfrOp::Password)) return opcode->As<efi::IfrPassword>().MaxSize;
  if (Is(opcode, IfrOp::String)) return opcode->As<efi::IfrString>().MaxSize;
  return NumericLimit(opcode, Limit::Maximum);
}

uint64_t GetQuestionStep(const IfrOpHeader* opcode) { return NumericLimit(opcode, Limit::Step); }

uint16_t GetQuestionWidth(const IfrOpHeader* opcode) {
  if (!opcode) return 0;
  switch (opcode->Op) {
    case IfrOp::OneOf:
    case IfrOp::Numeric: return WidthOfType(NumericType(*opcode));
    case IfrOp::Checkbox: return WidthOfType(IfrType::Boolean);
    case IfrOp::Password:
    case IfrOp::String:
      return std::min<size_t>(GetQuestionMaximum(opcode), UINT16_MAX / sizeof(char16_t)) *
             sizeof(char16_t);
    case IfrOp::Date: return WidthOfType(IfrType::Date);
    case IfrOp::Time: return WidthOfType(IfrType::Time);
    default: return 0;
  }
}

uint16_t GetQuestionVarOffset(const IfrOpHeader* opcode) {
  const efi::IfrQuestion* question = AsQuestion(opcode);
  return question ? question->VarStoreInfo : 0;
}

uint16_t GetControlValueWidth(const SetupControlRecord& control) {
  if (control.Type == CONTROL_TYPE_TEXT) return sizeof(StringId);
  if (Is(control.Opcode, IfrOp::OrderedList))
    return control.Opcode->As<efi::IfrOrderedList>().MaxContainers;
  return GetQuestionWidth(control.Opcode);
}

uint8_t GetDateTimeStorage(const IfrOpHeader* opcode) {
  if (!Is(opcode, IfrOp::Date) && !Is(opcode, IfrOp::Time)) return efi::IfrDateTime::kStorageNormal;
  return opcode->As<efi::IfrDateTime>().Flags & efi::IfrDateTime::kStorageMask;
}

int16_t GetSuppressIfEqIdValue(const IfrOpHeader* condition, const IfrOpHeader* opcode) {
  constexpr int16_t kNone = -1;
  if (!Is(condition, IfrOp::SuppressIf)) return kNone;
  const IfrOpHeader* innermost = nullptr;
  for (const IfrOpHeader* scope : OpenScopes(condition, opcode)) {
    if (scope->Op == IfrOp::SuppressIf) innermost = scope;
  }
  if (!innermost) return kNone;
  for (const IfrOpHeader& inner : OpcodeRange(innermost, opcode)) {
    if (inner.Op == IfrOp::EqIdVal) return static_cast<int16_t>(inner.As<efi::IfrEqIdVal>().Value);
  }
  return kNone;
}

ControlType GetCheckboxControlType(const SetupControlRecord& control) {
  if (!control.Opcode) return CONTROL_TYPE_CHECKBOX;
  for (const IfrOpHeader& opcode : InsideScope(*control.Opcode)) {
    if (opcode.Op == IfrOp::Guid &&
        opcode.As<efi::IfrGuidOperand>().Guid.Value() == kSpecialCheckboxGuid) {
      return CONTROL_TYPE_SPECIAL_CHECKBOX;
    }
  }
  return CONTROL_TYPE_CHECKBOX;
}

bool IsPasswordEncoded(const SetupControlRecord& control) {
  const auto variable = static_cast<VariableIndex>(control.VariableIndex);
  return variable == VariableIndex::PasswordStore || variable == VariableIndex::IdeSecDev;
}

std::optional<uint32_t> FindControlByQuestionId(uint32_t pageId, uint16_t questionId) {
  const SetupPageRecord* page = GetPageRecord(pageId);
  if (!page) return std::nullopt;
  const PageControls controls(*page);
  for (uint32_t index = 0; index < controls.size(); ++index) {
    const efi::IfrQuestion* question = AsQuestion(controls[index].Opcode);
    if (question && question->QuestionId == questionId) return index;
  }
  return std::nullopt;
}

const SetupControlRecord* FindQuestion(uint32_t pageId, uint16_t questionId) {
  const SetupPageRecord* page = GetPageRecord(pageId);
  if (!page || !page->IsLive()) return nullptr;
  const auto findOn = [&](const SetupPageRecord& candidate) -> const SetupControlRecord* {
    const auto index = FindControlByQuestionId(candidate.PageId, questionId);
    return index ? GetControlRecord(candidate, *index) : nullptr;
  };
  if (const auto* control = findOn(*page)) return control;
  for (const SetupPageRecord* other : gPageList) {
    if (other == page || other->Handle != page->Handle) continue;
    if (const auto* control = findOn(*other)) return control;
  }
  return nullptr;
}

}  // namespace qorv
