#pragma once

#include <cstdint>

namespace qorv {

// What a key or a click means to a setup screen. HOOK_MAP_KEY_TO_ACTION gives it.
enum class SetupActionCode : uint32_t {
  SETUP_ACTION_NONE = 0,
  SETUP_ACTION_LEFT = 1,
  SETUP_ACTION_RIGHT = 2,
  SETUP_ACTION_UP = 3,
  SETUP_ACTION_DOWN = 4,
  SETUP_ACTION_PAGE_UP = 5,
  SETUP_ACTION_PAGE_DOWN = 6,
  SETUP_ACTION_TAB = 7,
  SETUP_ACTION_SHIFT_TAB = 8,
  SETUP_ACTION_ENTER = 9,
  SETUP_ACTION_PLUS = 10,
  SETUP_ACTION_MINUS = 11,
  SETUP_ACTION_BACKSPACE = 12,
  SETUP_ACTION_ESCAPE = 13,
  SETUP_ACTION_ALPHA = 14,
  SETUP_ACTION_NUMERIC = 15,
  SETUP_ACTION_KEY_K = 16,
  SETUP_ACTION_KEY_M = 17,
  SETUP_ACTION_HOME = 18,
  SETUP_ACTION_END = 19,
  SETUP_ACTION_CLICK = 20,
  SETUP_ACTION_BUTTON_DOWN = 21,
  SETUP_ACTION_BUTTON_UP = 22,
  SETUP_ACTION_SPACE = 24,
  SETUP_ACTION_SELECT_LAST = 25,  // No key gives it: the setup application sends it to lists.
};
using enum SetupActionCode;

}  // namespace qorv
