#include "engine/startup/enter_setup.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/notifications.h"
#include "engine/post/post_state.h"
#include "engine/screen/text_console.h"
#include "engine/security/drive_security.h"
#include "engine/security/password_checks.h"
#include "engine/startup/entry.h"
#include "engine/strings/glyphs.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/application_lifetime.h"
#include "engine/upcalls.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/language_table.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/form_data.h"
#include "forms/refresh_events.h"
#include "generated/string_ids.h"
#include "platform/efi/text_output.h"
#include "platform/format.h"
#include "platform/scope_exit.h"
#include "platform/status_code.h"

namespace qorv {
namespace {

// These are printed in hexadecimal, so their digits read as they stand here.
constexpr uint32_t kMajorVersion = 0x2;
constexpr uint32_t kMinorVersion = 0x17;
constexpr uint32_t kBuildNumber = 0x1246;
constexpr uint32_t kBuildYear = 0x2018;

constexpr uint32_t kProgressEnteringSetup = 0x03050007;

bool gEnterSetupOnceDone = false;

// False when the language has no such text.
bool FillInString(StringId id, std::string_view language, auto... arguments) {
  const std::optional<std::u16string> format = GetHiiString(gSetupHiiHandle, id, language);
  if (!format) return false;
  const std::u16string text = Format(*format, arguments...);
  if (text != *format) HiiSetStringForLanguage(gSetupHiiHandle, id, language, text);
  return true;
}

bool FillInVersionLine(std::string_view language) {
  return FillInString(StringId::VersionLine, language, kMajorVersion, kMinorVersion, kBuildNumber,
                      kBuildYear);
}

}  // namespace

Status EnterSetup() {
  StopPostTimeoutTimer();
  const ScopedValue inSetup(gInSetup, true);
  for (const LanguageEntry& language : LanguageTable) {
    if (!FillInVersionLine(language.Code)) break;
  }
  return RunGraphicalSetup(gImageHandle, gSystemTable);
}

void UpdateVersionStrings() {
  for (const LanguageEntry& language : LanguageTable) {
    if (!FillInVersionLine(language.Code) ||
        !FillInString(StringId::UtilityTitle, language.Code, kBuildYear))
      break;
  }
}

void ProcessEnterSetupOnce() {
  if (gEnterSetupOnceDone) return;
  SignalProtocolGuid(NOTIFY_ENTER_SETUP);
  gEnterSetupOnceDone = true;
  CallHook<CheckSetupPassword>(HOOK_BEFORE_ENTER_SETUP);
  // A text prompt may have changed the mode.
  if (gBootFlowState == BOOT_FLOW_STATE_IN_SETUP) SetGuiDisplayMode();
  SignalProtocolGuid(NOTIFY_ENTER_SETUP);
  ReportProgressCode(kProgressEnteringSetup);
}

Status TeardownSetupEngine(Status status) {
  ReleaseUiApplication();
  CloseRefreshEvents();
  InvokeAllQuestionCallbacks(efi::BrowserAction::FormClose);
  VariableCache.Clear();
  FreeNvramVariableCopy();
  FreeFormData();
  FreeGlyphWidthCache();
  ForgetDrivePasswords();

  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->Reset(console, false));
  ClearConsole();
  return status;
}

}  // namespace qorv
