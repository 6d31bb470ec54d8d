#include "engine/security/drive_prompt.h"

#include <algorithm>

#include "engine/boot/launch.h"
#include "engine/keys/keyboard.h"
#include "engine/post/hot_keys.h"
#include "engine/screen/screen_buffer.h"
#include "engine/security/password_prompt.h"
#include "engine/strings/glyphs.h"
#include "engine/strings/hii_strings.h"
#include "engine/util/signal_guid.h"
#include "generated/string_ids.h"
#include "platform/efi/status_code.h"
#include "platform/secret.h"
#include "platform/status_code.h"

namespace qorv {
namespace {

constexpr size_t kUserAttempts = 3;
constexpr size_t kAttemptsInAll = 5;
constexpr uint32_t kErrorDriveLocked = 0x03051004;

enum class Outcome { Unlocked, Refused, Skipped, NeedsPowerCycle };

// A box titled with the drive's name, wide enough for a password and for each of its texts.
class PromptBox {
 public:
  PromptBox(const IdeSecurityDevice& drive, std::initializer_list<StringId> texts) {
    for (const StringId text : texts)
      width_ = std::max(width_, GetStringColumns(gSetupHiiHandle, text));
    ClearScreenBuffer();
    entry_ = ShowTextPopupBox(drive.DisplayName, width_);
  }

  void ShowAbove(StringId text) const {
    ShowPostTextMessage(width_, text, {entry_.Column, entry_.Row - 1}, MessageWait::None);
  }
  void ShowBelow(StringId text) const {
    ShowPostTextMessage(width_, text, {entry_.Column, entry_.Row + 1}, MessageWait::None);
  }
  void ShowUntilEnter(StringId text) const {
    ShowPostTextMessage(width_, text, entry_, MessageWait::ForEnter);
  }
  Status Read(Secret& password) const {
    return ReadPasswordInBox(password, DrivePassword::kMaxLength, entry_);
  }

 private:
  size_t width_ = DrivePassword::kMaxLength;
  CellPosition entry_;
};

// Asks until the drive opens or `attempts` reaches the limit. The last refusal is left to the
// caller.
Outcome AskRepeatedly(IdeSecurityDevice& drive, DriveRole role, const PromptBox& box,
                      size_t& attempts, size_t limit) {
  const bool isUser = role == DriveRole::User;
  while (attempts < limit) {
    if ((drive.StatusBits() & HddSecurityProtocol::kAttemptsExpired) != 0)
      return Outcome::NeedsPowerCycle;
    box.ShowAbove(isUser ? StringId::DriveEnterUserPassword : StringId::DriveEnterMasterPassword);
    if (isUser) box.ShowBelow(StringId::DriveEscForMasterPassword);
    Secret password;
    if (const Status status = box.Read(password); Failed(status))
      return status == Status::Aborted ? Outcome::Skipped : Outcome::Refused;
    if (Succeeded(UnlockIdeDevice(drive, role, password.View()))) return Outcome::Unlocked;
    if (++attempts < limit) box.ShowUntilEnter(StringId::InvalidPassword);
  }
  return Outcome::Refused;
}

Outcome AskForPasswords(IdeSecurityDevice& drive) {
  size_t attempts = 0;
  const PromptBox userBox(drive, {StringId::DriveEnterUserPassword,
                                  StringId::DriveEscForMasterPassword, StringId::InvalidPassword});
  const Outcome outcome = AskRepeatedly(drive, DriveRole::User, userBox, attempts, kUserAttempts);
  if (outcome == Outcome::Unlocked || outcome == Outcome::NeedsPowerCycle) return outcome;
  if (outcome == Outcome::Refused) userBox.ShowUntilEnter(StringId::InvalidPassword);
  if ((drive.Flags() & HddSecurityProtocol::kMasterPasswordSet) == 0) return outcome;

  const PromptBox masterBox(drive, {StringId::DriveEnterMasterPassword, StringId::InvalidPassword});
  return AskRepeatedly(drive, DriveRole::Master, masterBox, attempts, kAttemptsInAll);
}

void ShowNotice(const IdeSecurityDevice& drive, StringId text) {
  PromptBox(drive, {text}).ShowUntilEnter(text);
}

}  // namespace

void PromptIdePasswordAtBoot(IdeSecurityDevice& drive) {
  // A hot key that is waiting must be seen before the queue is emptied.
  CheckPostHotKeys();
  ResetConsoleInput();
  SignalProtocolGuid(NOTIFY_HDD_PASSWORD_PROMPT_BEGIN);
  const Outcome outcome = AskForPasswords(drive);
  if (outcome == Outcome::NeedsPowerCycle) {
    ShowNotice(drive, StringId::DriveNeedsPowerCycle);
  } else if (outcome != Outcome::Unlocked) {
    ShowNotice(drive, StringId::DriveStaysLocked);
    ReportErrorCode(efi::kErrorMajor, kErrorDriveLocked);
  }
  SignalProtocolGuid(NOTIFY_HDD_PASSWORD_PROMPT_END);
  ClearConsoleForProgram();
}

}  // namespace qorv
