#include "engine/security/password_checks.h"

#include <algorithm>

#include "engine/keys/keyboard.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/post/ui_override.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_format.h"
#include "engine/security/password_prompt.h"
#include "engine/strings/hii_strings.h"
#include "engine/util/signal_guid.h"
#include "generated/string_ids.h"
#include "platform/efi/status_code.h"
#include "platform/hardware.h"
#include "platform/status_code.h"

namespace qorv {
namespace {

constexpr uint32_t kAttempts = 3;
constexpr uint32_t kProgressPasswordCheck = 0x03051006;
constexpr uint32_t kErrorInvalidPassword = 0x03051001;

AccessLevel AskUntilMatch(uint32_t& attempts, CellPosition entry) {
  while (attempts != 0) {
    Secret typed;
    if (ReadPasswordInBox(typed, kSystemPasswordLength, entry) == Status::Aborted) continue;
    if (const AccessLevel level = MatchSystemPassword(typed); level != AccessLevel::None)
      return level;

    typed.Clear();
    --attempts;
    ShowPostTextMessage(kSystemPasswordLength, StringId::InvalidPassword, entry,
                        attempts != 0 ? MessageWait::ForEnter : MessageWait::None);
  }
  return AccessLevel::None;
}

AccessLevel Grant(AccessLevel matched) {
  ClearScreenBuffer();
  FlushScreenBuffer();
  const AccessLevel level =
      GetInstalledPasswords().Administrator ? matched : AccessLevel::Administrator;
  SetSystemAccess(level);
  SignalProtocolGuid(level == AccessLevel::Administrator ? NOTIFY_ADMIN_PASSWORD_VALID
                                                         : NOTIFY_USER_PASSWORD_VALID);
  return level;
}

void Refuse(CellPosition entry) {
  SignalProtocolGuid(NOTIFY_PASSWORD_INVALID);
  ReportErrorCode(efi::kErrorMajor, kErrorInvalidPassword);
  ShowPostTextMessage(kSystemPasswordLength, StringId::InvalidPassword, entry, MessageWait::None);
}

// Only a power cycle leads out of here.
[[noreturn]] void LockMachine() {
  for (;;) {
    SetupKeyRecord ignored{};
    if (WaitForKeyWithTimeout(ignored) == Status::Unsupported) HaltForever();
  }
}

void DemandPassword(PasswordPromptKind kind) {
  uint32_t attempts = kAttempts;
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride()) {
    SetSystemAccess(AccessLevel{ui->PromptForPassword(kind, &attempts, 0)});
  } else {
    CheckPasswordAtPost(attempts);
  }
  if (gSystemAccessLevel == AccessLevel::None) LockMachine();
}

}  // namespace

AccessLevel CheckPasswordAtPost(uint32_t& attempts) {
  SignalProtocolGuid(NOTIFY_PASSWORD_CHECK_BEGIN);
  ReportProgressCode(kProgressPasswordCheck);
  // A hot key that was pressed before the prompt still counts after it.
  CheckPostHotKeys();
  ResetConsoleInput();

  const SavedScreen before = SaveScreenBuffer();
  const size_t width =
      std::max(kSystemPasswordLength, TextWidth(SetupText(StringId::InvalidPassword)));
  const CellPosition entry = ShowTextPopupBox(StringId::EnterPassword, width);
  AccessLevel level = AskUntilMatch(attempts, entry);
  if (level != AccessLevel::None) {
    level = Grant(level);
  } else {
    Refuse(entry);
  }

  SignalProtocolGuid(NOTIFY_PASSWORD_CHECK_END);
  if (before) gScreenBuffer = *before;
  return level;
}

bool CheckUserPasswordAtPost() {
  if (gSystemAccessLevel != AccessLevel::None || !GetInstalledPasswords().User) return false;
  DemandPassword(PasswordPromptKind::AtPost);
  return true;
}

bool CheckPostPasswordIfEnabled() {
  if (gPostPolicy != nullptr && gPostPolicy->FastBoot != 0 && gPostPolicy->CheckPassword != 1)
    return false;
  return CheckUserPasswordAtPost();
}

void CheckSetupPassword() {
  if (gSystemAccessLevel != AccessLevel::None) return;
  if (GetInstalledPasswords().Administrator) {
    DemandPassword(PasswordPromptKind::BeforeSetup);
  } else {
    SetSystemAccess(AccessLevel::Administrator);
  }
}

}  // namespace qorv
