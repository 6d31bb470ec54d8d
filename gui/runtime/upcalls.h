#pragma once

#include <string>
#include <string_view>

#include "platform/efi/types.h"
#include "platform/protocols/key_code_input.h"
#include "platform/setup_action.h"

// What the GUI runtime needs from the rest of the program.

namespace qorv {

SetupActionCode MapGuiKeyToAction(const SetupKeyRecord& key);

// Brings the pages up to date with the forms that drivers have added, changed or removed, and with
// the questions whose refresh groups they signalled.
void ApplyPendingFormChanges();

std::u16string StripGuiEscapeSequences(std::u16string_view text);

// Null while it is not known.
efi::Handle GetProgramImageHandle();

}  // namespace qorv
