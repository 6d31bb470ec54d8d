#include "engine/post/hot_keys.h"

#include <algorithm>
#include <chrono>

#include "engine/boot/boot_keys.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/keys/key_map.h"
#include "engine/keys/keyboard.h"
#include "engine/post/board_hot_keys.h"
#include "engine/post/post_manager.h"
#include "engine/post/post_screen.h"
#include "engine/security/drive_security.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/post_hot_key.h"

namespace qorv {
namespace {

using efi::ScanCode;

constexpr std::chrono::milliseconds kKeyPollPeriod{500};

constexpr PostKey kBootMenuKey{ScanCode::F8};

// Software asks for the boot menu by leaving this mark in CMOS.
constexpr uint16_t kCmosIndexPort = 0x70;
constexpr uint16_t kCmosDataPort = 0x71;
constexpr uint8_t kCmosBootMenuRegister = 0x47;
constexpr uint8_t kCmosBootMenuMark = 0x55;

Event gPostKeyPollTimer;
bool gBootMenuMessageShown = false;

bool TakeCmosBootMenuRequest() {
  WritePort8(kCmosIndexPort, kCmosBootMenuRegister);
  const uint8_t mark = ReadPort8(kCmosDataPort);
  WritePort8(kCmosIndexPort, kCmosBootMenuRegister);
  WritePort8(kCmosDataPort, 0);
  return mark == kCmosBootMenuMark;
}

bool IsSetupKey(const SetupKeyRecord& key) {
  // The keypad's Delete key types a full stop while Num Lock is on.
  const bool named = key.ScanCode == ScanCode::Delete || key.ScanCode == ScanCode::F2 ||
                     key.UnicodeChar == u'.' ||
                     (key.ScanCode == ScanCode::Escape && key.UnicodeChar == 0);
  return named && CompareKeyShiftState(key.KeyShiftState, 0);
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuMessageShown, true)) {
    IgnoreStatus(PrintPostMessage(SetupText(StringId::EnteringBootMenu).c_str()));
  }
  gBootFlowCondition = BootFlowCondition::BootMenu;
}

std::optional<uint16_t> BootOptionOfKey(const SetupKeyRecord& key) {
  for (const BootHotKeyEntry& entry : gBootHotKeys) {
    if (KeyMatches(key, {entry.Key.Scan, entry.Key.Character, entry.ShiftState}))
      return entry.Option;
  }
  return std::nullopt;
}

void ActOnKey(const SetupKeyRecord& key) {
  if (IsSetupKey(key)) {
    gEnterSetupRequest = true;
  } else if (KeyMatches(key, kBootMenuKey)) {
    RequestBootMenu();
  } else if (const std::optional<uint16_t> option = BootOptionOfKey(key)) {
    gBootFlowCondition = BootFlowCondition::BootHotKey;
    gBootHotKeyOption = option;
  } else if (RunBoardHotKeyCheckers(key)) {
    gBootFlowCondition = BootFlowCondition::BoardHotKey;
  } else if (key.UnicodeChar == efi::kCharTab && key.ScanCode == ScanCode::None && gPostQuietBoot) {
    LeaveQuietBoot();
    CallHook(HOOK_LEAVE_QUIET_BOOT);
    ComposePostScreen();
  }
}

Status EFIAPI GetPostHotKeyStatus(bool* setupRequested, uint32_t* condition) {
  if (setupRequested == nullptr || condition == nullptr) return Status::InvalidParameter;
  CheckPostHotKeys();
  *setupRequested = gEnterSetupRequest;
  *condition = ToUnderlying(gBootFlowCondition);
  return IsPostRequestPending() ? Status::Success : Status::NotReady;
}

Status EFIAPI FinishDriveSecurity() {
  FinishIdeSecurityOnce();
  return Status::Success;
}

PostHotKeyProtocol gPostHotKey{GetPostHotKeyStatus, StopPostKeyTimer, FinishDriveSecurity};

}  // namespace

std::optional<uint16_t> gBootHotKeyOption;
PostPolicyProtocol* gPostPolicy = nullptr;

void CheckPostHotKeys() { CallHook<ReadPostHotKeys>(HOOK_CHECK_POST_HOTKEYS); }

void EFIAPI OnKeyPollTimer(efi::EventHandle, void*) {
  if (!KeyboardClaim::Exists() && !gInSetup) CheckPostHotKeys();
}

Status ReadPostHotKeys() {
  KeyCodeInputProtocol* keyboard = ConsoleKeyboard();
  if (keyboard == nullptr) return Status::Unsupported;
  if (gSystemTable->ConIn == nullptr || IsPostRequestPending()) return Status::Success;

  while (const std::optional<SetupKeyRecord> key = ReadFirstKey(*keyboard)) ActOnKey(*key);
  if (TakeCmosBootMenuRequest()) gBootFlowCondition = BootFlowCondition::BootMenu;
  return Status::Success;
}

void StartKeyPollTimer() {
  if (gPostKeyPollTimer) return;
  gPostKeyPollTimer = Event::Timer(OnKeyPollTimer);
  if (!gPostKeyPollTimer || Failed(gPostKeyPollTimer.StartPeriodic(kKeyPollPeriod)))
    return gPostKeyPollTimer.Close();
  gPostKeyPollTimer.Signal();
}

Status EFIAPI StopPostKeyTimer() {
  gPostKeyPollTimer.Close();
  return Status::Success;
}

Status InstallPostHotKeyProtocol() {
  gPostPolicy = LocateProtocol<PostPolicyProtocol>();
  return InstallOnNewHandle(gPostHotKey);
}

}  // namespace qorv
