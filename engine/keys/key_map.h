#pragma once

#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_manager.h"
#include "platform/setup_action.h"

namespace qorv {

enum class ClickType : uint32_t {
  RightClick = 1,
  LeftClick = 2,
  DoubleClick = 4,
  ButtonDown = 6,
  ButtonUp = 9
};

struct MouseClickRecord {
  uint32_t Row;
  uint32_t Column;
  ClickType Type;
};

// Whether the modifiers held are those wanted. Wanting both keys of a pair accepts either.
bool CompareKeyShiftState(uint32_t actual, uint32_t wanted);
bool KeyMatches(const SetupKeyRecord& key, const PostKey& wanted);

// The default elements of the two mapping hooks.
SetupActionCode MapKeyToSetupAction(SetupKeyRecord key);
SetupActionCode MapMouseClickToSetupAction(const MouseClickRecord& click);

// What the hooks make of a key or a click.
SetupActionCode InvokeMapKeyToActionHook(const SetupKeyRecord& key);
SetupActionCode InvokeMapMouseToActionHook(const MouseClickRecord& click);

}  // namespace qorv
