#pragma once

#include <optional>

#include "engine/post/boot_flow.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_policy.h"

namespace qorv {

// The Boot#### number that a Key#### hot key chose.
extern std::optional<uint16_t> gBootHotKeyOption;
extern PostPolicyProtocol* gPostPolicy;

// Runs HOOK_CHECK_POST_HOTKEYS.
void CheckPostHotKeys();
// The same, as a timer's notification.
void EFIAPI OnKeyPollTimer(efi::EventHandle event, void* context);
// The hook's default element: turns a key into a setup request or a boot-flow condition.
Status ReadPostHotKeys();

// Polls the hot keys twice a second, while the platform is busy elsewhere.
void StartKeyPollTimer();
Status EFIAPI StopPostKeyTimer();

Status InstallPostHotKeyProtocol();

}  // namespace qorv
