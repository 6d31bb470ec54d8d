#pragma once

#include <string_view>

#include "setupapp/rows/row_question.h"

namespace qorv {

// Whether the control stands for all entries of one of the engine's lists.
bool IsListTemplate(const SetupControlRecord& control);

// Appends one row for each present entry of the template's list.
void AddControlRowNodes(GuiNodeRecord& holder, const SetupControlRecord& listTemplate);

// Replaces the first integer directive of `prompt` by `number`. The rest is plain text.
std::u16string NumberedPrompt(std::u16string_view prompt, size_t number);

}  // namespace qorv
