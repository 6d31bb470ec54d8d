#include "forms/parser/statement_parser.h"

#include <optional>

#include "forms/parser/question_data.h"
#include "forms/parser/table_builder.h"
#include "forms/questions.h"
#include "forms/refresh_events.h"

namespace qorv {
namespace {

// Empty for an opcode that makes no control.
std::optional<ControlType> ControlTypeOf(IfrOp op) {
  switch (op) {
    case IfrOp::Ref: return CONTROL_TYPE_REF;
    case IfrOp::Text: return CONTROL_TYPE_TEXT;
    case IfrOp::Date: return CONTROL_TYPE_DATE;
    case IfrOp::Time: return CONTROL_TYPE_TIME;
    case IfrOp::OneOf: return CONTROL_TYPE_ONE_OF;
    case IfrOp::Subtitle: return CONTROL_TYPE_SUBTITLE;
    case IfrOp::InconsistentIf: return CONTROL_TYPE_INCONSISTENT;
    case IfrOp::Checkbox: return CONTROL_TYPE_CHECKBOX;
    case IfrOp::Numeric: return CONTROL_TYPE_NUMERIC;
    case IfrOp::Password: return CONTROL_TYPE_PASSWORD;
    case IfrOp::OrderedList: return CONTROL_TYPE_ORDERED_LIST;
    case IfrOp::String: return CONTROL_TYPE_STRING;
    case IfrOp::NoSubmitIf: return CONTROL_TYPE_NOSUBMIT;
    case IfrOp::Action: return CONTROL_TYPE_ACTION;
    case IfrOp::ResetButton: return CONTROL_TYPE_RESET;
    case IfrOp::Rule: return CONTROL_TYPE_RULE;
    case IfrOp::Locked: return CONTROL_TYPE_NONE;
    default: return std::nullopt;
  }
}

uint16_t IdOf(const IfrOpHeader& opcode) {
  if (const auto* question = AsQuestion(&opcode)) return question->QuestionId;
  if (opcode.Op == IfrOp::ResetButton) return opcode.As<efi::IfrResetButton>().DefaultId;
  return opcode.Op == IfrOp::Rule ? opcode.As<efi::IfrByteOperand>().Value : 0;
}

StringId PromptOf(const IfrOpHeader& opcode) {
  const bool isCaption = opcode.Op == IfrOp::Subtitle || opcode.Op == IfrOp::Text;
  return isCaption ? opcode.As<efi::IfrStatement>().Prompt : GetQuestionPromptToken(&opcode);
}

bool HasReadWriteOrMap(const IfrOpHeader& opcode) {
  return FindInScope(opcode, IfrOp::Map) || FindInScope(opcode, IfrOp::Read) ||
         FindInScope(opcode, IfrOp::Write);
}

class StatementParser {
 public:
  StatementParser(const FormPageMap& pages, VarstoreMap& varstores, SetupPageRecord& page,
                  std::vector<uint32_t>& controlOffsets)
      : pages_(pages), varstores_(varstores), page_(page), controlOffsets_(controlOffsets) {}

  Status Parse(IfrOpHeader& form, IfrOpHeader* formSetCondition) {
    OutermostCondition conditions;
    const IfrOpHeader* end = ScopeEnd(&form);
    for (IfrOpHeader* opcode = form.Next(); opcode < end; opcode = opcode->Next()) {
      IfrOpHeader* condition = formSetCondition ? formSetCondition : conditions.At(opcode);
      if (IsVarstore(opcode->Op)) RETURN_IF_ERROR(varstores_.ParseVarstore(*opcode));
      if (opcode->Op == IfrOp::ModalTag) page_.Flags |= PAGE_FLAG_MODAL;
      if (opcode->Op == IfrOp::Locked) commonFlags_ |= CONTROL_FLAG_READ_ONLY;
      if (!ControlTypeOf(opcode->Op)) continue;

      RETURN_IF_ERROR(IsCheck(opcode->Op) ? AddCheck(*opcode, condition)
                                          : AddStatement(*opcode, condition));
      if (opcode->Op == IfrOp::Subtitle) continue;
      RETURN_IF_ERROR(PassScope(*opcode));
      opcode = ScopeEnd(opcode);
    }
    return Status::Success;
  }

 private:
  SetupControlRecord NewControl(const IfrOpHeader& opcode, IfrOpHeader* condition) const {
    return {.Handle = page_.Handle,
            .QuestionId = IdOf(opcode),
            .Type = *ControlTypeOf(opcode.Op),
            .PageId = page_.PageId,
            .TargetPageId = kNoTargetPage,
            .Flags = commonFlags_,
            .Help = GetQuestionHelpToken(&opcode),
            .StatementKey = skippedOpcodes_,
            .Condition = condition,
            .Prompt = PromptOf(opcode)};
  }

  Status AddCheck(const IfrOpHeader& check, IfrOpHeader* condition) {
    return Append(NewControl(check, condition), {});
  }

  Status AddStatement(IfrOpHeader& opcode, IfrOpHeader* condition) {
    SetupControlRecord control =
        NewControl(opcode, opcode.Op == IfrOp::Rule ? opcode.Next() : condition);
    control.Opcode = &opcode;
    const std::vector<uint8_t> defaults = ParseQuestionData(control, varstores_);
    if (opcode.Op == IfrOp::Checkbox) control.Type = GetCheckboxControlType(control);
    if (opcode.Op == IfrOp::Ref) SetTarget(control);
    if ((page_.Flags & PAGE_FLAG_STANDARD_MAP) && opcode.Op != IfrOp::Subtitle &&
        HasReadWriteOrMap(opcode)) {
      control.Flags |= CONTROL_FLAG_READ_WRITE_MAP;
    }
    return Append(control, defaults);
  }

  // Targets in other form sets are resolved when all are parsed.
  void SetTarget(SetupControlRecord& control) const {
    const auto& ref = control.Opcode->As<efi::IfrRef>();
    const size_t length = control.Opcode->Length();
    control.TargetPageId =
        length >= efi::IfrRef::kFormLength ? pages_.GetPageIdForForm(ref.FormId) : kRootPageId;
    if (length >= efi::IfrRef::kQuestionLength) control.TargetQuestionId = ref.QuestionId;
  }

  // A question's checks become controls of their own right behind it.
  Status PassScope(IfrOpHeader& statement) {
    uint16_t count = 0;
    for (IfrOpHeader& opcode : InsideScope(statement)) {
      if (IsCheck(opcode.Op)) RETURN_IF_ERROR(AddCheck(opcode, &opcode));
      ++count;
    }
    skippedOpcodes_ += count;
    return Status::Success;
  }

  Status Append(const SetupControlRecord& control, ByteSpan defaults) {
    const auto offset = AppendControlRecord(control, defaults);
    if (!offset) return Status::OutOfResources;
    controlOffsets_.push_back(*offset);
    return control.Has(CONTROL_FLAG_REFRESH_ID) ? RegisterRefreshEvent(*gControlData[*offset])
                                                : Status::Success;
  }

  const FormPageMap& pages_;
  VarstoreMap& varstores_;
  SetupPageRecord& page_;
  std::vector<uint32_t>& controlOffsets_;
  uint32_t commonFlags_ = CONTROL_FLAG_VISIBLE;
  uint16_t skippedOpcodes_ = 0;
};

}  // namespace

Status ParseFormStatements(IfrOpHeader& form, IfrOpHeader* formSetCondition,
                           const FormPageMap& pages, VarstoreMap& varstores, SetupPageRecord& page,
                           std::vector<uint32_t>& controlOffsets) {
  return StatementParser(pages, varstores, page, controlOffsets).Parse(form, formSetCondition);
}

}  // namespace qorv
