// The engine's side of forms/upcalls.h.

#include "engine/boot/boot_options.h"
#include "engine/post/console_watch.h"
#include "engine/post/hot_keys.h"
#include "engine/post/post_screen.h"
#include "engine/post/post_state.h"
#include "engine/screen/text_console.h"
#include "engine/security/passwords.h"
#include "engine/startup/enter_setup.h"
#include "engine/textui/ui_application.h"
#include "engine/variables/variable_cache.h"
#include "forms/upcalls.h"
#include "platform/scope_exit.h"

namespace qorv {

bool HasOnlyUserAccess() { return gSystemAccessLevel == AccessLevel::User; }

bool IsSetupRunning() { return gInSetup || gUiApplication != nullptr; }

bool ReselectCurrentBootOption() {
  gCurrentBootOption = FindBootOption(gCurrentBootOption ? gCurrentBootOption->Number : 0);
  return gCurrentBootOption != nullptr;
}

Status RunFormBrowserSession() {
  if (!gConsoleControl) {
    ShowSignOnScreen();
    CompletePostConsoleSetup();
  }
  if (!VariableCache.Exists()) {
    FreeNvramVariableCopy();
    RETURN_IF_ERROR(BuildVariableCache());
  }

  // Setup waits for events, whatever the caller's level; the caller gets its level back.
  const efi::Tpl callersLevel = gBootServices->RaiseTpl(efi::Tpl::HighLevel);
  gBootServices->RestoreTpl(efi::Tpl::Application);
  const ScopeExit raiseAgain([&] { gBootServices->RaiseTpl(callersLevel); });

  UpdateVersionStrings();
  if (auto* input = gSystemTable->ConIn) IgnoreStatus(input->Reset(input, false));
  const ScopedValue request(gEnterSetupRequest, gEnterSetupRequest);
  IgnoreStatus(StopPostKeyTimer());
  return EnterSetup();
}

}  // namespace qorv
