#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

// The texts of a message box.
struct PopupTextRecord {
  StringId Title;  // 0 for none
  StringId Message;
  efi::HiiHandle Handle = nullptr;  // null for the program's own strings
};

// Runs a text-mode message box and returns the button chosen, or kNoChoice when it cannot.
uint8_t ShowUiMessageBox(const PopupTextRecord& texts, MessageBoxType type);

}  // namespace qorv
