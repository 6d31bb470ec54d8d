#include "engine/post/post_flow.h"

#include <chrono>

#include "engine/boot/boot_options.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/console_watch.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/post/post_notice.h"
#include "engine/post/post_screen.h"
#include "engine/post/setup_or_boot.h"
#include "engine/screen/text_console.h"
#include "engine/security/passwords.h"
#include "engine/session/platform_languages.h"
#include "engine/startup/enter_setup.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

using Tenths = std::chrono::duration<uint16_t, std::deci>;

constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kTimeoutForEver = 0xFFFF;
constexpr uint16_t kFirstTimeoutTooLong = 0x1999;
constexpr Tenths kWaitForEver{0xFFFF};
constexpr Tenths kLongestWait{0xFFFE};

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyboardHasByte = 0x01;
constexpr Tenths kFastBootKeyPoll{1};
constexpr std::chrono::microseconds kFastBootKeyWait = std::chrono::seconds(1);

// A fast boot skips the wait for keys, so a key that is being held gets a second to be read.
void CatchFastBootKey() {
  if (gEnterSetupRequest || ReadBootFlow() != BootFlowCondition::FastBoot) return;
  if ((ReadPort8(kKeyboardStatusPort) & kKeyboardHasByte) == 0) return;

  const Event poll = Event::Timer(OnKeyPollTimer);
  IgnoreStatus(poll.StartPeriodic(kFastBootKeyPoll));
  WritePort8(kPostCodePort, ReadPort8(kKeyboardStatusPort));
  Stall(kFastBootKeyWait.count());
  CheckPostHotKeys();
}

void PreparePost() {
  CallHook(HOOK_FIRST_HANDSHAKE);
  if (gConsoleControl == nullptr) ShowSignOnScreen();
  // The watches may have seen a display but no keyboard, and that must not skip the passwords.
  CompletePostConsoleSetup();
  if (!VariableCache.Exists()) IgnoreStatus(BuildVariableCache());
  IgnoreStatus(StopPostKeyTimer());
  CatchFastBootKey();

  // Whatever the caller's level, timers have to run from here on.
  gBootServices->RaiseTpl(efi::Tpl::HighLevel);
  gBootServices->RestoreTpl(efi::Tpl::Application);

  IgnoreStatus(EnumerateLoadOptions());
  UpdatePlatformLang();
  UpdateVersionStrings();
}

Tenths ReadBootTimeout() {
  const Buffer stored = GetSetupVariable(VariableIndex::Timeout);
  ByteReader in(stored);
  uint16_t seconds = in.Le16();
  if (!in.Ok()) {
    seconds = kDefaultTimeoutSeconds;
    IgnoreStatus(SetSetupVariable(VariableIndex::Timeout, BytesOf(seconds)));
  }
  if (seconds == kTimeoutForEver) return kWaitForEver;
  return seconds < kFirstTimeoutTooLong ? Tenths(std::chrono::seconds(seconds)) : kLongestWait;
}

// Squares what the first keys asked for with "BootFlow". False: a key interrupts a fast boot.
bool RecordEarlyRequest() {
  if (!IsPostRequestPending()) return true;
  const BootFlowCondition stored = ReadBootFlow();
  if (stored == BootFlowCondition::None) {
    IgnoreStatus(WriteBootFlow(gBootFlowCondition));
    return true;
  }
  if (stored == BootFlowCondition::FastBoot && (gBootFlowCondition != stored || gEnterSetupRequest))
    return false;
  gBootFlowCondition = BootFlowCondition::None;
  return true;
}

void WaitForHotKeys(Tenths timeout) {
  volatile bool elapsed = timeout == Tenths::zero();
  Event timer;
  if (!elapsed && timeout != kWaitForEver) {
    timer = Event::Timer(SetFlagOnEvent, const_cast<bool*>(&elapsed));
    IgnoreStatus(timer.StartOnce(timeout));
  }

  SignalProtocolGuid(NOTIFY_POST_TIMEOUT_STARTED);
  while (!elapsed && !IsPostRequestPending()) {
    CheckPostHotKeys();
    CallHook(HOOK_POST_WAIT_LOOP);
    CpuPause();
  }
  SignalProtocolGuid(NOTIFY_POST_TIMEOUT_ENDED);
}

// False: the fast boot has to be given up, for a key or for a password.
bool RunPostPhase() {
  gBootFlowState = BOOT_FLOW_STATE_WAIT_KEYS;
  Tenths timeout = ReadBootTimeout();
  CheckPostHotKeys();
  if (!RecordEarlyRequest()) return false;
  SignalProtocolGuid(NOTIFY_POST_KEYS_CHECKED);
  RunPostNotice();

  const Status flow = ProcessBootFlow();
  if (flow == Status::NotStarted) timeout = Tenths::zero();
  if (flow == Status::Unsupported) {
    gStayInSetup = true;
    if (timeout != Tenths::zero()) timeout = kWaitForEver;
  }
  if (gBootFlowCondition != BootFlowCondition::FastBoot) {
    gBootFlowCondition = BootFlowCondition::None;
  } else if (gSystemAccessLevel == AccessLevel::None && GetInstalledPasswords().User) {
    return false;
  }

  WaitForHotKeys(timeout);
  if (!gStayInSetup && gBootFlowCondition != BootFlowCondition::None) {
    IgnoreStatus(WriteBootFlow(gBootFlowCondition));
    IgnoreStatus(ProcessBootFlow());
  }
  return true;
}

}  // namespace

Status EFIAPI ProcessPostAndBoot() {
  if (++gHandshakeDepth > 1) {
    gEnterSetupRequest = true;
    const Status status = RunRequestedSetup();
    --gHandshakeDepth;
    return status;
  }

  PreparePost();
  const Status status = RunPostPhase() ? RunSetupOrBootLoop() : Status::Unsupported;
  EndPostHandshake();
  return status;
}

void EndPostHandshake() {
  gBootFlowCondition = BootFlowCondition::None;
  --gHandshakeDepth;
  IgnoreStatus(WriteBootFlow(BootFlowCondition::None));
}

}  // namespace qorv
