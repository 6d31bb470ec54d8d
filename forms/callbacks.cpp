#include "forms/callbacks.h"

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/callback_value.h"
#include "forms/config_strings.h"
#include "forms/dynamic_pages.h"
#include "forms/front_end.h"
#include "forms/messages.h"
#include "forms/page_walk.h"
#include "forms/questions.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;

// A request discarded the page's values, so the value of the running callback is void.
bool gCallbackValuesDiscarded;

bool IsSupported(BrowserAction action) {
  using enum BrowserAction;
  return action == Changed || action == Retrieve || action == FormOpen || action == FormClose ||
         action == DefaultStandard || action == DefaultManufacturing;
}

Status CallDriver(efi::HiiHandle handle, uint16_t questionId, efi::IfrType type,
                  efi::IfrValue* value, BrowserAction action, BrowserActionRequest& request) {
  const efi::HiiConfigAccessProtocol* access = nullptr;
  RETURN_IF_ERROR(LocateConfigAccess(handle, access));
  const ScopedValue inCall(gInConfigCall, true);
  const ScopedValue inCallback(gInQuestionCallback, true);
  const ScopedValue currentAction(gCurrentBrowserAction, action);
  return access->Callback(access, action, questionId, type, value, &request);
}

// Unsupported from a driver's Callback means "not handled here", which is no refusal.
bool IsSilentConsent(Status status, efi::HiiHandle handle) {
  const efi::HiiConfigAccessProtocol* access = nullptr;
  return status == Status::Unsupported && Succeeded(LocateConfigAccess(handle, access));
}

// The driver gets no answer to its request, so a failure has to reach the user from here.
void SubmitCurrentPage() {
  if (gCurrentPageId == kRootPageId) return;
  if (const Status status = SubmitPageValues(gCurrentPageId); Failed(status)) {
    IgnoreStatus(ShowFormMessage(SetupText(StringId::SubmitError), Format(u"%r", status).c_str()));
  }
}

void DiscardCurrentPage() {
  gCallbackValuesDiscarded = true;
  IgnoreStatus(DiscardPageValues(gCurrentPageId));
}

}  // namespace

void SaveControlValueForCallback(const SetupControlRecord* control) {
  gSavedCallbackInput.OldValue = {};
  if (!control || !control->Has(CONTROL_FLAG_CALLBACK)) return;
  const auto storage = GetQuestionStorage(*control);
  if (!storage) return;
  Buffer& value = gSavedCallbackInput.OldValue = Buffer::Allocate(storage->Width);
  IgnoreStatus(GetVariableBytes(storage->VariableIndex, storage->Offset, value));
}

void SavePasswordForCallback(const SetupControlRecord& control, std::u16string_view password) {
  gSavedCallbackInput.TypedPassword.reset();
  if (control.Has(CONTROL_FLAG_CALLBACK)) gSavedCallbackInput.TypedPassword.emplace(password);
}

Status InvokeConfigAccessCallback(efi::HiiHandle handle, uint16_t questionId, efi::IfrType type,
                                  efi::IfrValue* value, BrowserAction action) {
  auto request = BrowserActionRequest::None;
  RETURN_IF_ERROR(CallDriver(handle, questionId, type, value, action, request));
  ProcessBrowserActionRequest(request);
  return Status::Success;
}

Status InvokeQuestionCallback(const SetupControlRecord& control, uint16_t questionId,
                              BrowserAction action) {
  const SavedCallbackInput saved = std::exchange(gSavedCallbackInput, {});
  if (!IsSupported(action)) return Status::Unsupported;
  if (reinterpret_cast<uintptr_t>(control.Handle) == UINTPTR_MAX || !AsQuestion(control.Opcode))
    return Status::Success;

  CallbackValue value;
  RETURN_IF_ERROR(action == BrowserAction::FormOpen ? value.LoadUndefined()
                                                    : value.Load(control, saved));

  // A request may leave the page and so free a generated control: it is not used past this point.
  const efi::HiiHandle handle = control.Handle;
  const bool isLink = control.Opcode->Op == efi::IfrOp::Ref;
  const ScopedValue context(gCallbackContext, {handle, control.VariableIndex});
  const ScopedValue discarded(gCallbackValuesDiscarded, false);
  const auto send = [&](BrowserAction sent) {
    return InvokeConfigAccessCallback(handle, questionId, value.Type(), value.Get(), sent);
  };

  const bool isChange = action == BrowserAction::Changed;
  const Status status = send(isChange ? BrowserAction::Changing : action);
  if (Failed(status) && !(isChange && IsSilentConsent(status, handle))) return status;
  if (!gCallbackValuesDiscarded) RETURN_IF_ERROR(value.Store());
  if (isChange && !isLink) IgnoreStatus(send(BrowserAction::Changed));
  return Status::Success;
}

void InvokeAllQuestionCallbacks(BrowserAction action) {
  const ScopedValue inCallback(gInQuestionCallback, true);
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (!control.Has(CONTROL_FLAG_CALLBACK)) continue;
      gSavedCallbackInput = {};
      IgnoreStatus(InvokeQuestionCallback(control, control.QuestionId, action));
    }
  }
}

Status InvokeRefreshCallback(const SetupControlRecord& control, uint16_t questionId) {
  efi::IfrValue value{.Ref = {}};
  value.String = GetQuestionPromptToken(control.Opcode);
  const ScopedValue context(gCallbackContext, {control.Handle, control.VariableIndex});
  return InvokeConfigAccessCallback(control.Handle, questionId, efi::IfrType::Other, &value,
                                    BrowserAction::Changing);
}

Status InvokeChangedCallback(efi::HiiHandle handle, uint16_t questionId, uint64_t value) {
  const efi::HiiConfigAccessProtocol* access = nullptr;
  RETURN_IF_ERROR(LocateConfigAccess(handle, access));
  efi::IfrValue passed{.Ref = {}};
  passed.U64 = value;
  auto request = BrowserActionRequest::None;
  IgnoreStatus(CallDriver(handle, questionId, efi::IfrType::Uint64, &passed, BrowserAction::Changed,
                          request));
  return Status::Success;
}

void ProcessBrowserActionRequest(BrowserActionRequest request) {
  switch (request) {
    case BrowserActionRequest::Reset: return IgnoreStatus(gFormFrontEnd.AskResetWithoutSaving());
    case BrowserActionRequest::Submit: return IgnoreStatus(gFormFrontEnd.AskSaveAndExit());
    case BrowserActionRequest::Exit: return IgnoreStatus(gFormFrontEnd.AskExitWithoutSaving());
    case BrowserActionRequest::FormApply: return SubmitCurrentPage();
    case BrowserActionRequest::FormDiscard: return DiscardCurrentPage();
    case BrowserActionRequest::FormSubmitExit:
      SubmitCurrentPage();
      return IgnoreStatus(gFormFrontEnd.ExitCurrentForm());
    case BrowserActionRequest::FormDiscardExit:
      DiscardCurrentPage();
      return IgnoreStatus(gFormFrontEnd.ExitCurrentForm());
    default: return;
  }
}

}  // namespace qorv
