#include "forms/parser/form_set_parser.h"

#include "forms/dynamic_pages.h"
#include "forms/parser/root_page.h"
#include "forms/parser/setup_data_binding.h"
#include "forms/parser/statement_parser.h"
#include "forms/parser/table_builder.h"
#include "platform/byte_reader.h"

namespace qorv {
namespace {

// Only the first class GUID counts.
bool IsOfSetupClass(const IfrOpHeader& formSet) {
  const Guid first = ByteReader(BytesAfter<efi::IfrFormSet>(formSet)).Read<Guid>();
  return first == efi::kPlatformSetupFormSetGuid || first == efi::kDriverHealthFormSetGuid;
}

void ReadFormTitle(const IfrOpHeader& form, SetupPageRecord& page) {
  if (form.Op == IfrOp::Form) {
    page.Title = form.As<efi::IfrForm>().Title;
    return;
  }
  ByteReader methods(BytesAfter<efi::IfrFormMap>(form));
  auto method = methods.Read<efi::IfrFormMapMethod>();
  for (page.Title = method.Title; methods.Ok(); method = methods.Read<efi::IfrFormMapMethod>()) {
    if (method.Identifier.Value() != efi::kStandardFormGuid) continue;
    page.Title = method.Title;
    page.Flags |= PAGE_FLAG_STANDARD_MAP;
    return;
  }
}

class FormSetParser {
 public:
  FormSetParser(efi::HiiHandle handle, IfrOpHeader& formSet)
      : handle_(handle),
        formSet_(formSet),
        key_(GetFormSetClass(formSet)),
        pages_(formSet),
        varstores_(handle) {}

  Status Parse() {
    RETURN_IF_ERROR(varstores_.DeclareSetupVariable(key_.Guid));
    OutermostCondition conditions;
    size_t position = 0;
    const IfrOpHeader* end = ScopeEnd(&formSet_);
    for (IfrOpHeader* opcode = formSet_.Next(); opcode < end; opcode = opcode->Next()) {
      IfrOpHeader* condition = conditions.At(opcode);
      if (IsVarstore(opcode->Op)) RETURN_IF_ERROR(varstores_.ParseVarstore(*opcode));
      if (!IsForm(opcode->Op)) continue;
      RETURN_IF_ERROR(ParseForm(*opcode, position++, condition));
      opcode = ScopeEnd(opcode);
    }
    if (position != 0) RETURN_IF_ERROR(AddFormSetRootLink(handle_, pages_.Forms().front().PageId));
    // A form cut short must be told from a whole one, or an update would keep it in place of the
    // old forms.
    return Succeeded(result_) && healthOnly_ ? Status::Aborted : result_;
  }

 private:
  Status ParseForm(IfrOpHeader& form, size_t position, IfrOpHeader* condition) {
    SetupPageRecord page{.Handle = handle_,
                         .FormSetId = GetFormSetId(key_),
                         .FormId = pages_.Forms()[position].FormId,
                         .PageId = pages_.Forms()[position].PageId,
                         .ParentPageId = pages_.ParentPageId(position)};
    ReadFormTitle(form, page);
    if (page.ParentPageId == kRootPageId && !IsSetupDataFormSet(key_.Guid)) PlaceTopLevelPage(page);

    std::vector<uint32_t> controlOffsets;
    const Status walked =
        ParseFormStatements(form, condition, pages_, varstores_, page, controlOffsets);
    RETURN_IF_ERROR(StorePageRecord(page, controlOffsets));
    // A walk that stopped early costs only the rest of its own form.
    KeepFirstFailure(result_, walked);
    return Status::Success;
  }

  // Decides where the first page of a form set that the setup data does not know is offered.
  void PlaceTopLevelPage(SetupPageRecord& page) {
    page.Title = formSet_.As<efi::IfrFormSet>().Title;
    const bool isHealth = key_.Guid == efi::kDriverHealthFormSetGuid;
    const bool hasOwnEntrance = isHealth || key_.Guid == efi::kUserCredentialFormSetGuid;
    if (!gSendFormHandles.empty()) {
      if (gSendFormGuid ? key_.Guid != *gSendFormGuid : hasOwnEntrance)
        page.Flags |= PAGE_FLAG_UNLISTED;
      return;
    }
    page.Flags |= PAGE_FLAG_UNLISTED;
    if (isHealth) healthOnly_ = true;
    if (hasOwnEntrance) return;
    page.Flags |= PAGE_FLAG_DYNAMIC;
    page.ParentPageId = gDynamicFormSetListPageId;
  }

  efi::HiiHandle handle_;
  IfrOpHeader& formSet_;
  FormSetKey key_;
  FormPageMap pages_;
  VarstoreMap varstores_;
  Status result_ = Status::Success;
  bool healthOnly_ = false;  // in none of setup's lists: the health form set has its own entrance
};

}  // namespace

Status ParseFormSet(FormSetEntry& entry) {
  if (!entry.Package) return Status::Unsupported;
  entry.Bound = true;
  Status result = Status::Success;
  for (IfrOpHeader* opcode = &entry.Package->FormSet(); opcode < entry.Package->End();
       opcode = SkipScope(opcode)) {
    if (opcode->Op != IfrOp::FormSet) continue;
    if (!IsOfSetupClass(*opcode)) return Failed(result) ? result : Status::Aborted;
    KeepFirstFailure(result, FormSetParser(entry.Handle, *opcode).Parse());
  }
  entry.Counted = Succeeded(result) && !IsSetupDataFormSet(entry.Key.Guid);
  return result;
}

}  // namespace qorv
