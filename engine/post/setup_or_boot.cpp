#include "engine/post/setup_or_boot.h"

#include <algorithm>
#include <optional>

#include "engine/boot/boot_options.h"
#include "engine/boot/boot_order.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_order.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/keys/keyboard.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/post/post_manager.h"
#include "engine/security/passwords.h"
#include "engine/session/defaults.h"
#include "engine/startup/enter_setup.h"
#include "engine/strings/hii_strings.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/efi/text_output.h"
#include "platform/hardware.h"
#include "platform/scope_exit.h"
#include "platform/update_request.h"

namespace qorv {
namespace {

constexpr Variable kBootNext{u"BootNext", efi::kGlobalVariable};

bool IsFastBoot() { return gBootFlowCondition == BootFlowCondition::FastBoot; }

bool MayUsersEnterSetup() { return StoredSetupByte(SetupLayout::kUserMayEnterSetup) != 0; }

bool IsBannedFromSetup() {
  return gSystemAccessLevel == AccessLevel::User && !MayUsersEnterSetup();
}

// Setup's own prompt accepts the user password too. Where that would lead to a ban, the prompt has
// to come before setup starts.
void AskForPasswordAheadOfSetup() {
  const InstalledPasswords installed = GetInstalledPasswords();
  if (gSystemAccessLevel == AccessLevel::None && installed.User && installed.Administrator &&
      !MayUsersEnterSetup()) {
    ProcessEnterSetupOnce();
  }
}

bool IsActiveOption(uint16_t number) {
  const BootOptionEntry* option = FindBootOption(number);
  return option != nullptr && option->IsActive();
}

bool IsWorthTrying(uint16_t number) {
  if (!IsActiveOption(number)) return false;
  const BootOptionEntry& option = *FindBootOption(number);
  return !option.IsLegacy() || IsLegacyGroupBootable(option);
}

// "BootOrder" up to its first option that is missing or inactive.
std::vector<uint16_t> ActiveBootOrder() {
  std::vector<uint16_t> order = StoredBootOrder();
  order.erase(std::ranges::find_if_not(order, IsActiveOption), order.end());
  return order;
}

void ShowNoOptionAndWaitForKey() {
  if (auto* console = gSystemTable->ConOut) {
    IgnoreStatus(
        console->OutputString(console, (SetupText(StringId::NoBootOption) + u"\r\n").c_str()));
  }
  while (gSystemTable->ConIn == nullptr) CpuPause();
  size_t index = 0;
  IgnoreStatus(gBootServices->WaitForEvent(1, &gSystemTable->ConIn->WaitForKey, &index));
  CheckPostHotKeys();
  // The hook leaves the key alone while a request is pending, and it would end the next wait too.
  ResetConsoleInput();
}

class BootLoop {
 public:
  Status Run() {
    while (!fastBootResult_) {
      RunSetup();
      if (gStayInSetup) {
        RequestSetup(Idle::Yes);
      } else {
        Boot();
      }
    }
    return *fastBootResult_;
  }

 private:
  // Whether this round found nothing to do, so that the next would come at once.
  enum class Idle : bool { No, Yes };

  void RunSetup() {
    lastStatus_ = RunRequestedSetup();
    setupFailed_ = Failed(lastStatus_);
  }

  void RequestSetup(Idle idle) {
    if (idle == Idle::Yes && (setupFailed_ || IsBannedFromSetup())) ShowNoOptionAndWaitForKey();
    if (!IsBannedFromSetup()) gEnterSetupRequest = true;
  }

  void Boot() {
    if (GetSetupVariable(VariableIndex::PasswordStore).size() < sizeof(PasswordStoreRecord)) {
      lastStatus_ = TeardownSetupEngine(PrepareSetupSession());
    }
    gBootFlowState = BOOT_FLOW_STATE_BOOTING;
    CallHook(HOOK_PROCEED_TO_BOOT);
    BootNext();
    if (fastBootResult_) return;

    const std::vector<uint16_t> order = ActiveBootOrder();
    if (order.empty() && WaitWithoutOptions()) return;
    if (!gEnterSetupRequest) StopPostTimeoutTimer();

    attemptedThisRound_ = false;
    // Every option came back, and so did the fallback: as with no option at all, the next round
    // waits for a key.
    while (TryEachOption(order) && RunFallbackOnce() == Status::NotStarted) {
      if (!gEnterSetupRequest) ShowNoOptionAndWaitForKey();
      if (gEnterSetupRequest) return;
    }
    if (fastBootResult_) return;

    if (IsBannedFromSetup()) {
      if (auto* bios = LocateLegacyBios())
        IgnoreStatus(bios->LegacyBoot(bios, nullptr, 0, nullptr));
    }
    RequestSetup(attemptedThisRound_ ? Idle::No : Idle::Yes);
  }

  void BootNext() {
    const std::optional<uint16_t> number = kBootNext.ReadAs<uint16_t>();
    if (!number) return;
    IgnoreStatus(kBootNext.Delete());
    if (IsFastBoot()) {
      fastBootResult_ = lastStatus_;
    } else {
      IgnoreStatus(BootOptionByNumber(*number));
    }
  }

  // A fallback that boots and comes back would otherwise be started again in every round. Later
  // rounds take its first outcome.
  Status RunFallbackOnce() {
    if (!fallbackStatus_) fallbackStatus_ = RunBootFlowFallback();
    return *fallbackStatus_;
  }

  // True when a key asked for setup; false when the boot flow does not want to wait.
  bool WaitWithoutOptions() {
    while (RunFallbackOnce() == Status::NotStarted) {
      gBootFlowCondition = BootFlowCondition::None;
      ShowNoOptionAndWaitForKey();
      if (gEnterSetupRequest) return true;
    }
    return false;
  }

  // True when the last option, too, was tried and came back.
  bool TryEachOption(std::span<const uint16_t> order) {
    bool triedLast = false;
    for (; !order.empty(); order = order.subspan(1)) {
      triedLast = IsWorthTrying(order.front());
      if (!triedLast) continue;
      const Status status = BootOptionByNumber(order.front(), order);
      attemptedThisRound_ = true;
      if (std::exchange(attemptedEver_, true)) continue;

      SignalProtocolGuid(NOTIFY_FIRST_BOOT_ATTEMPT);
      if (IsFastBoot()) {
        fastBootResult_ = status;
        return false;
      }
    }
    return triedLast;
  }

  Status lastStatus_ = Status::Success;
  bool setupFailed_ = false;
  bool attemptedEver_ = false;
  bool attemptedThisRound_ = false;
  std::optional<Status> fastBootResult_;
  std::optional<Status> fallbackStatus_;
};

}  // namespace

Status RunRequestedSetup() {
  if (kEnterLumoUpdate.ReadAs<uint8_t>() == 1) gEnterSetupRequest = true;
  if (gEnterSetupRequest) AskForPasswordAheadOfSetup();
  if (IsBannedFromSetup()) gEnterSetupRequest = false;
  if (!gEnterSetupRequest) return Status::Success;

  const ScopedValue quiet(gPostMessagesEnabled, false);
  if (gBootFlowState != BOOT_FLOW_STATE_BOOT_MENU) gBootFlowState = BOOT_FLOW_STATE_ENTER_SETUP;
  ResetConsoleInput();
  return EnterSetup();
}

Status RunSetupOrBootLoop() { return BootLoop().Run(); }

}  // namespace qorv
