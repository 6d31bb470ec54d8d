#pragma once

#include "engine/hooks/call_hook.h"
#include "platform/bytes.h"

// The engine's extension points. Elements run on the caller's stack, at the caller's TPL.

namespace qorv {

enum class SetupActionCode : uint32_t;
struct ControlColors;
struct MouseClickRecord;
struct PopupTextRecord;
struct SetupKeyRecord;
class VariableCacheTable;

// Start-up and POST.
inline constexpr Hook<void()> HOOK_ENGINE_INIT{0xFFFF0005};
inline constexpr Hook<void()> HOOK_DRAW_POST_LOGO{0xFFFF0001};
inline constexpr Hook<void()> HOOK_AFTER_SIGN_ON_SCREEN{0xFFFF0021};
inline constexpr Hook<void()> HOOK_AFTER_POST_SCREEN{0xFFFF0023};
inline constexpr Hook<void()> HOOK_LEAVE_QUIET_BOOT{0xFFFF0025};
inline constexpr Hook<void()> HOOK_FIRST_HANDSHAKE{0xFFFF0006};
inline constexpr Hook<void()> HOOK_POST_WAIT_LOOP{0xFFFF000F};
// True: the element drew on the screen, which is then restored.
inline constexpr Hook<bool()> HOOK_POST_CONSOLE_READY{0xFFFF0002};
// Also runs from timers at TPL_CALLBACK, so its elements must not wait.
inline constexpr Hook<void()> HOOK_CHECK_POST_HOTKEYS{0xFFFF0008};

// Booting.
inline constexpr Hook<void()> HOOK_PROCEED_TO_BOOT{0xFFFF0004};
inline constexpr Hook<void()> HOOK_SHOW_BOOT_MENU{0xFFFF001B};
inline constexpr Hook<void()> HOOK_BOOT_MENU_SELECTION{0xFFFF001C};
inline constexpr Hook<void()> HOOK_BEFORE_BOOT_OVERRIDE{0xFFFF0020};
inline constexpr Hook<void()> HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr Hook<void()> HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr Hook<void()> HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr Hook<void()> HOOK_AFTER_EFI_BOOT{0xFFFF000C};

// Setup and its values.
inline constexpr Hook<void()> HOOK_BEFORE_ENTER_SETUP{0xFFFF0003};
inline constexpr Hook<void()> HOOK_PREPARE_SETUP_PAGES{0xFFFF0022};
inline constexpr Hook<void()> HOOK_SETUP_START{0xFFFF0026};
inline constexpr Hook<void()> HOOK_SETUP_VARIABLE_CHANGED{0xFFFF001A};
inline constexpr Hook<void()> HOOK_AFTER_SAVE_VALUES{0xFFFF000D};
inline constexpr Hook<void()> HOOK_AFTER_DISCARD_CHANGES{0xFFFF0019};
inline constexpr Hook<void()> HOOK_AFTER_LOAD_DEFAULTS_CACHE{0xFFFF0018};
inline constexpr Hook<void()> HOOK_AFTER_LOAD_DEFAULTS{0xFFFF000E};
inline constexpr Hook<void()> HOOK_AFTER_RESTORE_USER_DEFAULTS{0xFFFF0017};
inline constexpr Hook<void()> HOOK_BEFORE_SETUP_RESET{0xFFFF001E};
// The defaults to load, and the question to ask first or null.
inline constexpr Hook<void(const VariableCacheTable&, const PopupTextRecord*)> HOOK_LOAD_DEFAULTS{
    0xFFFF001D};

// Input and the text screens.
inline constexpr Hook<SetupActionCode(SetupKeyRecord)> HOOK_MAP_KEY_TO_ACTION{0xFFFF0007};
inline constexpr Hook<SetupActionCode(const MouseClickRecord&)> HOOK_MAP_MOUSE_TO_ACTION{
    0xFFFF001F};
inline constexpr Hook<void(ControlColors&)> HOOK_GET_CONTROL_COLORS{0xFFFF0015};
inline constexpr Hook<void()> HOOK_INPUT_REJECTED{0xFFFF0016};
// Encodes the bytes in place.
inline constexpr Hook<void(MutableByteSpan)> HOOK_ENCODE_PASSWORD{0xFFFF0014};

// Kept for other firmware modules; the engine calls none of these.
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_10{0xFFFF0010};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_11{0xFFFF0011};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_12{0xFFFF0012};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_13{0xFFFF0013};
inline constexpr Hook<void(uint64_t, uint64_t)> HOOK_RESERVED_24{0xFFFF0024};
inline constexpr Hook<void()> HOOK_RESERVED_27{0xFFFF0027};

}  // namespace qorv
