// A board module that works through SetupServiceProtocol. It logs as "service_user: ...".

#include "engine/popups/popup_text.h"
#include "generated/setup_layout.h"
#include "platform/event.h"
#include "platform/protocols/setup_service.h"
#include "platform/status_code.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

constexpr Guid kModuleGuid = "3C6A90D4-51B7-4E02-9A38-E47F15C2B601"_guid;
constexpr uint16_t kRename = 1;

FormSetDriver gModule{kModuleGuid, u"Service user"};
StringId gTitle;
StringId gPrompt;
StringId gQuestion;

// Asks for a name and, once that is confirmed, makes it the working value of the asset tag.
Status Rename() {
  // Rename runs from the form's callback and stops at the first failed call, so an input box that
  // ends with an error asks no question and copies nothing.
  const auto& service = *LocateProtocol<SetupServiceProtocol>();
  // The array holds the text offered at first and then the answer. The box is told its size in
  // bytes, 12 for these six characters.
  char16_t name[6] = u"pc";
  RETURN_IF_ERROR(service.ShowInputBox(gModule.Handle, gTitle, gPrompt, name, sizeof name));
  const PopupTextRecord question = {gTitle, gQuestion, gModule.Handle};
  const uint8_t choice = service.ShowPostMessageBox(&question, ToUnderlying(MessageBoxType::YesNo));
  DebugPrint("service_user: name %s, choice %d\n", name, choice);
  if (choice != kChoiceYes) return Status::Success;

  void* setup = nullptr;
  size_t size = 0;
  RETURN_IF_ERROR(
      service.FindVariableCache(SetupLayout::kName, &SetupLayout::kGuid, &setup, &size));
  // The span lies over the cache itself, so this changes the working value and stores nothing. It
  // copies the whole array, terminator included, to the asset tag's offset.
  CopyBytes(std::span(static_cast<uint8_t*>(setup), size).subspan(SetupLayout::kAssetTag),
            BytesOf(name));
  return Status::Success;
}

void EFIAPI OnServiceReady(efi::EventHandle, void*) {
  if (LocateProtocol<SetupServiceProtocol>()) DebugPrint("service_user: ready\n");
}

}  // namespace

extern "C" Status ServiceUserMain(efi::Handle) {
  Event::OnProtocol(SetupServiceReadyGroup, OnServiceReady).Release();
  // The texts come before Install, since the form refers to gTitle, which also heads both popups.
  gTitle = gModule.Text(u"Rename");
  gPrompt = gModule.Text(u"The computer's new name");
  gQuestion = gModule.Text(u"Use this name?");
  gModule.OnCallback = [](const FormSetDriver::Call& call) {
    // Of the calls for the action, a change runs Rename; the others get Unsupported.
    return call.Action == efi::BrowserAction::Changed ? Rename() : Status::Unsupported;
  };
  return gModule.Install(ifr::Form(1, ifr::Action(kRename, gTitle)));
}

}  // namespace qorv::test
