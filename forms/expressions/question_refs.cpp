#include "forms/expressions/question_refs.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/questions.h"
#include "forms/ref_targets.h"
#include "platform/text.h"

namespace qorv {
namespace {

// The part of `number` that the question's value fills.
MutableByteSpan ValueBytes(const SetupControlRecord* question, uint64_t& number) {
  const size_t width = question ? GetQuestionWidth(question->Opcode) : 0;
  return MutableBytesOf(number).first(std::min(width, sizeof number));
}

bool IsLivePage(uint32_t pageId) {
  const SetupPageRecord* page = GetPageRecord(pageId);
  return page && page->IsLive();
}

// The checks of a question follow it on its page.
const SetupControlRecord* FindCheckedQuestion(const SetupControlRecord& check) {
  const SetupPageRecord* page = GetPageRecord(check.PageId);
  if (!page) return nullptr;
  const SetupControlRecord* question = nullptr;
  for (const SetupControlRecord& control : PageControls(*page)) {
    if (!control.IsCheck()) question = &control;
    if (control.IsCheck() && control.Condition == check.Condition) return question;
  }
  return nullptr;
}

Status ReadText(const SetupControlRecord& question, ExpressionValue& value) {
  std::vector<uint8_t> bytes(GetQuestionWidth(question.Opcode));
  RETURN_IF_ERROR(
      GetVariableBytes(question.VariableIndex, GetQuestionVarOffset(question.Opcode), bytes));
  value = ExpressionValue::String(Utf16FromBytes(bytes));
  return value.Text->empty() ? Status::NotStarted : Status::Success;
}

std::optional<uint16_t> FindFormSetByGuid(const Guid& guid) {
  for (const SetupPageRecord* page : gPageList) {
    if (page->IsLive() && GetFormSetKey(*page).Guid == guid) return page->PageId;
  }
  return std::nullopt;
}

bool IsTopLevel(const SetupPageRecord& page) {
  return page.IsLive() && (page.ParentPageId == kRootPageId || (page.Flags & PAGE_FLAG_DYNAMIC));
}

}  // namespace

Status GetQuestionRefValue(uint16_t questionId, uint32_t pageId, ExpressionValue& value) {
  if (!IsLivePage(pageId)) return Status::NotFound;
  value = ExpressionValue::Unsigned(0);
  const SetupControlRecord* question = FindQuestion(pageId, questionId);
  const MutableByteSpan bytes = ValueBytes(question, value.Number);
  if (bytes.empty()) return Status::Success;
  return GetVariableBytes(question->VariableIndex, GetQuestionVarOffset(question->Opcode), bytes);
}

Status SetQuestionValueById(uint16_t questionId, uint32_t pageId, const ExpressionValue& value) {
  if (!IsLivePage(pageId)) return Status::NotFound;
  uint64_t number = value.Number;
  const SetupControlRecord* question = FindQuestion(pageId, questionId);
  const ByteSpan bytes = ValueBytes(question, number);
  if (bytes.empty()) return Status::Success;
  return SetVariableBytes(question->VariableIndex, GetQuestionVarOffset(question->Opcode), bytes);
}

Status GetOwnQuestionValue(const SetupControlRecord& control, ExpressionValue& value) {
  if (!control.IsCheck()) return GetQuestionRefValue(control.QuestionId, control.PageId, value);
  const SetupControlRecord* question = FindCheckedQuestion(control);
  if (!question) return Status::Unsupported;
  if (question->Type == CONTROL_TYPE_STRING) return ReadText(*question, value);
  return GetQuestionRefValue(question->QuestionId, control.PageId, value);
}

std::optional<uint16_t> FindReferencedPage(const IfrOpHeader& reference,
                                           const SetupControlRecord& control) {
  const auto& fields = reference.As<efi::IfrQuestionRef3>();
  if (reference.Length() >= sizeof fields && fields.FormSetGuid.Value() != Guid{}) {
    if (const auto page = FindFormSetByGuid(fields.FormSetGuid.Value())) return page;
  }
  if (reference.Length() < sizeof(efi::IfrStringOperand) || fields.DevicePath == kNoString)
    return control.PageId;

  const auto path = GetHiiString(control.Handle, fields.DevicePath);
  if (!path) return std::nullopt;
  std::optional<uint16_t> match;
  for (const SetupPageRecord* page : gPageList) {
    if (!IsTopLevel(*page) || HandleDevicePathText(page->Handle) != *path) continue;
    if (match) return std::nullopt;
    match = page->PageId;
  }
  return match.value_or(control.PageId);
}

}  // namespace qorv
