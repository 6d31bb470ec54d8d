#include "forms/special_controls.h"

#include "engine/variables/form_tables.h"
#include "forms/ifr/opcodes.h"
#include "forms/questions.h"

namespace qorv {
namespace {

// The comparison that a SUPPRESS_IF or GRAY_OUT_IF begins with, or null.
IfrOpHeader* LeadingComparison(IfrOpHeader* condition) {
  if (!condition || (condition->Op != IfrOp::SuppressIf && condition->Op != IfrOp::GrayOutIf))
    return nullptr;
  IfrOpHeader* opcode = condition->Next();
  if (opcode->Op == IfrOp::Not) opcode = opcode->Next();
  const bool compares =
      opcode->Op == IfrOp::EqIdVal ||
      (opcode->Op == IfrOp::EqIdValList && opcode->As<efi::IfrEqIdValList>().Count != 0);
  return compares ? opcode : nullptr;
}

const SetupControlRecord* ComparedQuestion(const SetupControlRecord& control,
                                           const IfrOpHeader* comparison) {
  return comparison ? FindQuestion(control.PageId, comparison->As<efi::IfrEqIdVal>().QuestionId)
                    : nullptr;
}

const SetupVariableRecord* FindSpecialEntry(uint32_t variableIndex) {
  const SetupVariableRecord* variable = GetVariableRecord(variableIndex);
  for (const SetupVariableRecord* entry : gSpecialVariableList) {
    if (variable && entry->Guid == variable->Guid) return entry;
  }
  return nullptr;
}

MutableByteSpan ItemBytes(IfrOpHeader& comparison) {
  const size_t offset = comparison.Op == IfrOp::EqIdVal ? offsetof(efi::IfrEqIdVal, Value)
                                                        : sizeof(efi::IfrEqIdValList);
  return {comparison.Bytes() + offset, sizeof(uint16_t)};
}

}  // namespace

uint16_t SpecialCondition::Item() const { return NumberFrom(ItemBytes(*Comparison)); }

void SpecialCondition::SetItem(uint16_t item) const {
  CopyBytes(ItemBytes(*Comparison), BytesOf(item));
}

uint32_t GetConditionQuestionVarIndex(const SetupControlRecord& control) {
  const SetupControlRecord* question =
      ComparedQuestion(control, LeadingComparison(control.Condition));
  return question ? question->VariableIndex : 0;
}

SpecialCondition FindSpecialCondition(const SetupControlRecord& control) {
  for (IfrOpHeader* condition : OpenScopes(control.Condition, control.Opcode)) {
    IfrOpHeader* comparison = LeadingComparison(condition);
    const SetupControlRecord* question = ComparedQuestion(control, comparison);
    if (const SetupVariableRecord* entry =
            question ? FindSpecialEntry(question->VariableIndex) : nullptr) {
      return {comparison, question->VariableIndex, entry};
    }
  }
  return {};
}

uint16_t GetSpecialControlValue(const SetupControlRecord& control,
                                const SetupVariableRecord** entry) {
  const SpecialCondition condition = FindSpecialCondition(control);
  if (!condition) return kNotSpecialControl;
  if (entry) *entry = condition.Entry;
  return condition.Item();
}

}  // namespace qorv
