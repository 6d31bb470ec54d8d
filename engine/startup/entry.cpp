#include "engine/startup/entry.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/console_watch.h"
#include "engine/post/post_elements.h"
#include "engine/post/post_manager.h"
#include "engine/post/post_state.h"
#include "engine/screen/screen_buffer.h"
#include "engine/startup/enter_setup.h"
#include "engine/strings/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/setup_data.h"
#include "engine/variables/status_variables.h"
#include "engine/variables/variable_cache.h"
#include "forms/form_browser.h"
#include "generated/string_ids.h"
#include "platform/handles.h"

namespace qorv {
namespace {

// Without them the texts are missing, but the machine still boots.
void RegisterStringPackages() {
  const auto* packages = HandleProtocol<efi::HiiPackageList>(gImageHandle);
  if (packages != nullptr)
    IgnoreStatus(gHiiDatabase->NewPackageList(gHiiDatabase, packages, nullptr, &gSetupHiiHandle));
}

Status LoadSetupData() {
  RETURN_IF_ERROR(LoadSetupDataBlob(gImageHandle));
  RETURN_IF_ERROR(ParseSetupDataHeader());
  gSetupPageInfo->Title = StringId::UtilityTitle;
  gSetupPageInfo->Subtitle = StringId::VersionLine;
  gSetupPageInfo->HelpTitle = StringId::HelpTitle;
  DeleteForgedStatusVariables();
  return BuildVariableCache();
}

Status AbandonStartUp(Status status) {
  IgnoreStatus(TeardownSetupEngine(status));
  UnloadSetupDataBlob();
  if (gSetupHiiHandle != nullptr) {
    IgnoreStatus(
        gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gSetupHiiHandle, nullptr)));
  }
  return status;
}

void InstallEngineProtocols() {
  if (Failed(InstallProtocol(gSetupEngineHandle, gPostManager))) return;
  UninstallOtherFormBrowser2();
  IgnoreStatus(InstallProtocol(gSetupEngineHandle, SetupFormBrowser2));
  IgnoreStatus(InstallProtocol(gSetupEngineHandle, gPostScreenInfo));
}

}  // namespace

efi::Handle gImageHandle = nullptr;
efi::Handle gSetupEngineHandle = nullptr;

Status EngineEntryPoint(efi::Handle image, efi::SystemTable* systemTable) {
  gImageHandle = image;
  BindServices(systemTable);
  RETURN_IF_ERROR(LocateHiiProtocols());
  RegisterStringPackages();
  AllocateScreenBuffers();

  // All that can fail comes before anything that cannot be undone, such as removing the platform's
  // form browser.
  Status status = LoadSetupData();
  if (Succeeded(status)) status = RegisterConsoleWatches();
  if (Failed(status)) return AbandonStartUp(status);

  CallHook<InitPostGlobals>(HOOK_ENGINE_INIT);
  gBootFlowState = BOOT_FLOW_STATE_START;
  InstallEngineProtocols();
  SignalConsoleWatches();
  return Status::Success;
}

}  // namespace qorv
