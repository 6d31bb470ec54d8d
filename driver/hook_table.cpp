// Which functions run for which hook, in order. A board maker's features plug in here.

#include "engine/boot/drive_names.h"
#include "engine/hooks/hooks.h"
#include "engine/keys/key_map.h"
#include "engine/popups/control_colors.h"
#include "engine/post/boot_logo.h"
#include "engine/post/console_watch.h"
#include "engine/post/hot_keys.h"
#include "engine/post/legacy_region.h"
#include "engine/post/mebx_hot_key.h"
#include "engine/post/native_mode.h"
#include "engine/post/post_elements.h"
#include "engine/post/text_boot_menu.h"
#include "engine/security/drive_security.h"
#include "engine/security/password_checks.h"
#include "engine/security/secure_boot_items.h"
#include "engine/session/exit_actions.h"
#include "engine/session/save_records.h"
#include "engine/session/setup_copies.h"
#include "engine/session/setup_pages.h"
#include "engine/textui/date_time_handlers.h"
#include "setupapp/service/setup_service.h"
#include "setupapp/tools/secure_erase.h"

namespace qorv {
namespace {

// clang-format off
constexpr HookGroup kGroups[] = {
    Runs<DrawPostLogo, ResetIfPending, DrawPostLogo4K, WatchConsoleIn>(HOOK_DRAW_POST_LOGO),

    Runs<RegisterPlatformProtocolNotify, RegisterMebxHotKey, CheckPostPasswordIfEnabled,
         RegisterIdeSecurityEvent>(HOOK_POST_CONSOLE_READY),

    Runs<CheckSetupPassword, SaveSetupCopy2BeforeSetup, SaveSetupCopyBeforeSetup,
         UnregisterMebxHotKey, RenameBootOptions>(HOOK_BEFORE_ENTER_SETUP),

    Runs<>(HOOK_PROCEED_TO_BOOT),

    Runs<InitPostGlobals, InstallPostHotKeyProtocol>(HOOK_ENGINE_INIT),

    Runs<>(HOOK_FIRST_HANDSHAKE),

    Runs<MapKeyToSetupAction>(HOOK_MAP_KEY_TO_ACTION),

    Runs<ReadPostHotKeys, CheckSecureEraseResume>(HOOK_CHECK_POST_HOTKEYS),

    Runs<SelectDisplayModeFromEdid, ClearLegacyRegionBeforeLegacyBoot>(HOOK_BEFORE_LEGACY_BOOT),

    Runs<>(HOOK_AFTER_LEGACY_BOOT),

    Runs<StopPostTimeoutTimer, SelectDisplayModeFromEdid, CopyAcpiAndSmbiosToLegacyRegion,
         CallPlatformSetupBeforeBoot>(HOOK_BEFORE_EFI_BOOT),

    Runs<CallPlatformSetupAfterBoot>(HOOK_AFTER_EFI_BOOT),

    Runs<SyncEpVariable, IncrementSetUpdateCount>(HOOK_AFTER_SAVE_VALUES),

    Runs<RestoreSetupQuestionsAfterDefaults, ApplyChipsetSetupAfterDefaults,
         UpdateSecureVarPresent, LoadSecureBootProtocolQuestions,
         LoadSecureBootSetupQuestions>(HOOK_AFTER_LOAD_DEFAULTS),

    Runs<>(HOOK_POST_WAIT_LOOP),

    Runs<>(HOOK_RESERVED_10),

    Runs<>(HOOK_RESERVED_11),

    Runs<>(HOOK_RESERVED_12),

    Runs<>(HOOK_RESERVED_13),

    Runs<EncodePasswordXor>(HOOK_ENCODE_PASSWORD),

    Runs<GetDefaultControlColors>(HOOK_GET_CONTROL_COLORS),

    Runs<>(HOOK_INPUT_REJECTED),

    Runs<>(HOOK_AFTER_RESTORE_USER_DEFAULTS),

    Runs<>(HOOK_AFTER_LOAD_DEFAULTS_CACHE),

    Runs<UpdateSecureVarPresent>(HOOK_AFTER_DISCARD_CHANGES),

    Runs<>(HOOK_SETUP_VARIABLE_CHANGED),

    Runs<ShowBootMenuFromPostManager>(HOOK_SHOW_BOOT_MENU),

    Runs<MarkBbsPopupCalled>(HOOK_BOOT_MENU_SELECTION),

    Runs<RunLoadDefaults>(HOOK_LOAD_DEFAULTS),

    Runs<CheckSetupChangedBeforeReset, DisableSataSettingsPreservation>(HOOK_BEFORE_SETUP_RESET),

    Runs<MapMouseClickToSetupAction>(HOOK_MAP_MOUSE_TO_ACTION),

    Runs<>(HOOK_BEFORE_BOOT_OVERRIDE),

    Runs<>(HOOK_AFTER_SIGN_ON_SCREEN),

    Runs<PrepareSetupPages, InstallDateTimeHandlers>(HOOK_PREPARE_SETUP_PAGES),

    Runs<WatchConsoleIn>(HOOK_AFTER_POST_SCREEN),

    Runs<>(HOOK_RESERVED_24),

    Runs<>(HOOK_LEAVE_QUIET_BOOT),

    Runs<InstallSetupServiceProtocol>(HOOK_SETUP_START),

    Runs<>(HOOK_RESERVED_27),
};
// clang-format on

}  // namespace

constinit const std::span<const HookGroup> SetupHookTable = kGroups;

}  // namespace qorv
