#pragma once

#include <span>

#include "platform/efi/hii_database.h"
#include "platform/string_id.h"

namespace qorv {

// Asks for a line of text, which starts as the buffer's and replaces it, terminator included, when
// the user accepts it. With null `strings` the title and prompt are the default ones. False when
// the user cancels.
bool OpenEditBoxPopup(efi::HiiHandle strings, StringId title, StringId prompt,
                      std::span<char16_t> buffer);

}  // namespace qorv
