// The Key#### variables: keys that boot an option straight from POST.
#pragma once

#include <string>
#include <vector>

#include "platform/efi/text_input.h"

namespace qorv {

inline constexpr std::u16string_view kKeyOptionPrefix = u"Key";

struct BootHotKeyEntry {
  efi::InputKey Key;
  uint32_t ShiftState;  // both bits of a pair: either key will do
  uint16_t Option;
  uint32_t OptionCrc;
};

extern std::vector<BootHotKeyEntry> gBootHotKeys;

// Rebuilds the list, and announces the support for such keys in "BootOptionSupport".
void LoadBootKeyOptions();

// Adds the key unless it is malformed or its option has changed since it was made.
void AddBootKeyOption(const std::u16string& variableName);

}  // namespace qorv
