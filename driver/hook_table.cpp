// Which functions run for which hook, in order. A board maker's features plug in here.

#include "engine/boot/drive_names.h"
#include "engine/hooks/hooks.h"
#include "engine/security/drive_security.h"
#include "engine/security/secure_boot_items.h"
#include "engine/session/exit_actions.h"
#include "engine/session/save_records.h"
#include "engine/session/setup_copies.h"
#include "engine/session/setup_pages.h"

namespace qorv {
namespace {

// clang-format off
constexpr HookGroup kGroups[] = {
    Runs<>(HOOK_DRAW_POST_LOGO),

    Runs<RegisterIdeSecurityEvent>(HOOK_POST_CONSOLE_READY),

    Runs<SaveSetupCopy2BeforeSetup, SaveSetupCopyBeforeSetup, RenameBootOptions>(HOOK_BEFORE_ENTER_SETUP),

    Runs<>(HOOK_PROCEED_TO_BOOT),

    Runs<>(HOOK_ENGINE_INIT),

    Runs<>(HOOK_FIRST_HANDSHAKE),

    Runs<>(HOOK_MAP_KEY_TO_ACTION),

    Runs<>(HOOK_CHECK_POST_HOTKEYS),

    Runs<>(HOOK_BEFORE_LEGACY_BOOT),

    Runs<>(HOOK_AFTER_LEGACY_BOOT),

    Runs<>(HOOK_BEFORE_EFI_BOOT),

    Runs<>(HOOK_AFTER_EFI_BOOT),

    Runs<SyncEpVariable, IncrementSetUpdateCount>(HOOK_AFTER_SAVE_VALUES),

    Runs<RestoreSetupQuestionsAfterDefaults, ApplyChipsetSetupAfterDefaults,
         UpdateSecureVarPresent, LoadSecureBootProtocolQuestions,
         LoadSecureBootSetupQuestions>(HOOK_AFTER_LOAD_DEFAULTS),

    Runs<>(HOOK_POST_WAIT_LOOP),

    Runs<>(HOOK_RESERVED_10),

    Runs<>(HOOK_RESERVED_11),

    Runs<>(HOOK_RESERVED_12),

    Runs<>(HOOK_RESERVED_13),

    Runs<>(HOOK_ENCODE_PASSWORD),

    Runs<>(HOOK_GET_CONTROL_COLORS),

    Runs<>(HOOK_INPUT_REJECTED),

    Runs<>(HOOK_AFTER_RESTORE_USER_DEFAULTS),

    Runs<>(HOOK_AFTER_LOAD_DEFAULTS_CACHE),

    Runs<UpdateSecureVarPresent>(HOOK_AFTER_DISCARD_CHANGES),

    Runs<>(HOOK_SETUP_VARIABLE_CHANGED),

    Runs<>(HOOK_SHOW_BOOT_MENU),

    Runs<>(HOOK_BOOT_MENU_SELECTION),

    Runs<RunLoadDefaults>(HOOK_LOAD_DEFAULTS),

    Runs<CheckSetupChangedBeforeReset>(HOOK_BEFORE_SETUP_RESET),

    Runs<>(HOOK_MAP_MOUSE_TO_ACTION),

    Runs<>(HOOK_BEFORE_BOOT_OVERRIDE),

    Runs<>(HOOK_AFTER_SIGN_ON_SCREEN),

    Runs<PrepareSetupPages>(HOOK_PREPARE_SETUP_PAGES),

    Runs<>(HOOK_AFTER_POST_SCREEN),

    Runs<>(HOOK_RESERVED_24),

    Runs<>(HOOK_LEAVE_QUIET_BOOT),

    Runs<>(HOOK_SETUP_START),

    Runs<>(HOOK_RESERVED_27),
};
// clang-format on

}  // namespace

constinit const std::span<const HookGroup> SetupHookTable = kGroups;

}  // namespace qorv
