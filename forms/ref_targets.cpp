#include "forms/ref_targets.h"

#include "engine/strings/hii_strings.h"
#include "forms/config_strings.h"
#include "forms/form_data.h"
#include "forms/ifr/opcodes.h"
#include "forms/questions.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"

namespace qorv {
namespace {

using efi::IfrRef;

SetupPageRecord* FindPageByDevicePath(efi::HiiHandle handle, StringId pathText) {
  const std::u16string wanted = HiiText(handle, pathText);
  if (wanted.empty()) return nullptr;
  for (SetupPageRecord* page : gPageList) {
    if (page->IsLive() && HandleDevicePathText(page->Handle) == wanted) return page;
  }
  return nullptr;
}

void ResolveFormSetTarget(const SetupPageRecord& page, SetupControlRecord& control) {
  const auto& ref = control.Opcode->As<IfrRef>();
  const Guid formSet = ref.FormSetGuid.Value();
  const SetupPageRecord* target = nullptr;
  if (SetupPageRecord* named = formSet == Guid{} ? nullptr : FindPageByForm(formSet, ref.FormId)) {
    SetParentPage(*named, page.PageId);
    target = named;
  }
  if (control.Opcode->Length() >= IfrRef::kDevicePathLength) {
    target = FindPageByDevicePath(control.Handle, ref.DevicePath);
    if (!target) target = &page;
  } else if (!target) {
    target = FindPageByForm(GetFormSetKey(page).Guid, ref.FormId);
  }
  if (target) control.TargetPageId = target->PageId;
}

// The shortest REF has its target in its default value.
void ResolveDefaultTarget(const SetupPageRecord& page, SetupControlRecord& control) {
  const auto value = ByteReader(control.StandardDefault()).Read<efi::HiiRef>();
  const SetupPageRecord* target = nullptr;
  if (value.DevicePath != kNoString) {
    target = FindPageByDevicePath(control.Handle, value.DevicePath);
  } else if (value.FormSetGuid.Value() != Guid{}) {
    target = FindPageByForm(value.FormSetGuid.Value(), value.FormId);
  }
  const bool found = target && FindControlByQuestionId(target->PageId, value.QuestionId);
  control.TargetPageId = found ? target->PageId : page.PageId;
  control.TargetQuestionId = found ? value.QuestionId : ToUnderlying(control.Prompt);
}

void ResolveRefTarget(const SetupPageRecord& page, SetupControlRecord& control) {
  if (!control.Handle || !control.Opcode || control.Opcode->Op != IfrOp::Ref) return;
  const size_t length = control.Opcode->Length();
  if (length >= IfrRef::kQuestionLength)
    control.TargetQuestionId = control.Opcode->As<IfrRef>().QuestionId;
  if (length >= IfrRef::kFormSetLength) ResolveFormSetTarget(page, control);
  if (length == IfrRef::kDynamicLength && control.ValueWidth == sizeof(efi::HiiRef))
    ResolveDefaultTarget(page, control);
}

}  // namespace

void ResolveRefTargets() {
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    for (SetupControlRecord& control : PageControls(*page)) ResolveRefTarget(*page, control);
  }
}

void SetParentPage(SetupPageRecord& page, uint16_t parentPageId) {
  const SetupPageRecord* ancestor = GetPageRecord(parentPageId);
  for (size_t steps = 0; ancestor && ancestor->PageId != kRootPageId; ++steps) {
    if (ancestor == &page || steps == gPageList.size()) return;
    ancestor = GetPageRecord(ancestor->ParentPageId);
  }
  page.ParentPageId = parentPageId;
}

std::u16string HandleDevicePathText(efi::HiiHandle handle) {
  ByteSpan path;
  return Succeeded(GetHandleDevicePath(handle, path))
             ? DevicePathToText(path, DevicePathTextForm::Full)
             : u"";
}

}  // namespace qorv
