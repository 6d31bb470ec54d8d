#pragma once

#include "generated/board/form_ids.h"
#include "platform/format.h"

// The strings of the main form set that change at run time. Each is set in every language, as the
// user may switch at any moment. A string that cannot be set keeps its old text.
namespace qorv::board {

extern efi::HiiHandle gFormsHandle;

void SetText(FormString slot, std::u16string_view text);
// Copies `message` in each language, with the arguments printed into it.
void SetTranslatedText(FormString slot, FormString message, FormatArguments arguments = {});

// The slots of a list are numbered in a row.
constexpr FormString operator+(FormString first, size_t index) {
  return static_cast<FormString>(static_cast<size_t>(first) + index);
}

}  // namespace qorv::board
