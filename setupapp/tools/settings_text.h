#pragma once

#include <string>

#include "platform/efi/types.h"

namespace qorv {

// The contents of a text file for people: a byte-order mark, the time, and one "prompt [value]"
// line for each setting as it stands. Empty when there is no setting.
std::u16string BuildSettingsText(const efi::Time& time);

}  // namespace qorv
