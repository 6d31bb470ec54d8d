#include "engine/keys/key_map.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "platform/text.h"

namespace qorv {
namespace {

using efi::ScanCode;

constexpr uint32_t kShiftKeys = efi::kLeftShift | efi::kRightShift;
constexpr uint32_t kModifierPairs[] = {kShiftKeys, efi::kLeftControl | efi::kRightControl,
                                       efi::kLeftAlt | efi::kRightAlt,
                                       efi::kLeftLogo | efi::kRightLogo};

struct SetupKeyMapEntry {
  SetupActionCode Action;
  PostKey Key;
};

constexpr PostKey Typed(char16_t character, uint32_t shiftState = 0) {
  return {ScanCode::None, character, shiftState};
}
constexpr PostKey Pressed(ScanCode scanCode) { return {scanCode, 0, 0}; }

constexpr SetupKeyMapEntry SetupKeyMap[] = {
    {SETUP_ACTION_ENTER, Typed(efi::kCharEnter)},
    {SETUP_ACTION_TAB, Typed(efi::kCharTab)},
    {SETUP_ACTION_SHIFT_TAB, Typed(efi::kCharTab, efi::kShiftStateValid | kShiftKeys)},
    {SETUP_ACTION_BACKSPACE, Typed(efi::kCharBackspace)},
    {SETUP_ACTION_MINUS, Typed(u'-')},
    {SETUP_ACTION_SPACE, Typed(u' ')},
    {SETUP_ACTION_PLUS, Typed(u'+')},
    {SETUP_ACTION_LEFT, Pressed(ScanCode::Left)},
    {SETUP_ACTION_RIGHT, Pressed(ScanCode::Right)},
    {SETUP_ACTION_UP, Pressed(ScanCode::Up)},
    {SETUP_ACTION_DOWN, Pressed(ScanCode::Down)},
    {SETUP_ACTION_ESCAPE, Pressed(ScanCode::Escape)},
    {SETUP_ACTION_PAGE_UP, Pressed(ScanCode::PageUp)},
    {SETUP_ACTION_PAGE_DOWN, Pressed(ScanCode::PageDown)},
    {SETUP_ACTION_KEY_K, Typed(u'k')},
    {SETUP_ACTION_KEY_M, Typed(u'm')},
    {SETUP_ACTION_HOME, Pressed(ScanCode::Home)},
    {SETUP_ACTION_END, Pressed(ScanCode::End)},
};

}  // namespace

bool CompareKeyShiftState(uint32_t actual, uint32_t wanted) {
  for (const uint32_t pair : kModifierPairs) {
    if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return (actual | efi::kShiftStateValid) == (wanted | efi::kShiftStateValid);
}

bool KeyMatches(const SetupKeyRecord& key, const PostKey& wanted) {
  return key.ScanCode == wanted.ScanCode && key.UnicodeChar == wanted.UnicodeChar &&
         CompareKeyShiftState(key.KeyShiftState, wanted.ShiftState);
}

SetupActionCode MapKeyToSetupAction(SetupKeyRecord key) {
  for (const SetupKeyMapEntry& entry : SetupKeyMap) {
    if (KeyMatches(key, entry.Key)) return entry.Action;
  }
  if (IsAsciiLetter(key.UnicodeChar)) return SETUP_ACTION_ALPHA;
  return IsDecimalDigit(key.UnicodeChar) ? SETUP_ACTION_NUMERIC : SETUP_ACTION_NONE;
}

SetupActionCode MapMouseClickToSetupAction(const MouseClickRecord& click) {
  switch (click.Type) {
    case ClickType::RightClick: return SETUP_ACTION_ESCAPE;
    case ClickType::LeftClick: return SETUP_ACTION_CLICK;
    case ClickType::DoubleClick: return SETUP_ACTION_ENTER;
    case ClickType::ButtonDown: return SETUP_ACTION_BUTTON_DOWN;
    case ClickType::ButtonUp: return SETUP_ACTION_BUTTON_UP;
  }
  return SETUP_ACTION_NONE;
}

SetupActionCode InvokeMapKeyToActionHook(const SetupKeyRecord& key) {
  return CallHook<MapKeyToSetupAction>(HOOK_MAP_KEY_TO_ACTION, key);
}

SetupActionCode InvokeMapMouseToActionHook(const MouseClickRecord& click) {
  return CallHook<MapMouseClickToSetupAction>(HOOK_MAP_MOUSE_TO_ACTION, click);
}

}  // namespace qorv
