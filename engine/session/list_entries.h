#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/control_copy.h"

namespace qorv {

// The rows that both front ends make from the template of a generated list.

struct ListEntry {
  ControlCopy Control;
  uint16_t Number = 0;
  // The texts that replace the template's.
  std::optional<std::u16string> Prompt;
  std::optional<std::u16string> Help;
};

// Whether the control stands for all entries of one of the engine's lists.
bool IsListTemplate(const SetupControlRecord& control);

// Visits each present entry of the template's list. Listing the drives selects each in turn.
void ForEachListEntry(const SetupControlRecord& listTemplate,
                      const std::function<void(ListEntry)>& visit);

// Replaces the first integer directive of `prompt` by `number`. The rest is plain text.
std::u16string NumberedPrompt(std::u16string_view prompt, size_t number);

}  // namespace qorv
