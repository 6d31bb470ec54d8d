#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

// A box of labelled fields. Aborted, with the caller's texts unchanged, when the user cancels.
Status RunTextEntryBox(efi::HiiHandle strings, StringId title, PostTextEntryField* fields,
                       uint16_t count, TextEntryValidator validator);

}  // namespace qorv
