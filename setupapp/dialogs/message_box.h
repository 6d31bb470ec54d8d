// Message boxes wait for their answer: kChoiceYes for Ok or Yes, kChoiceNo for anything else.
#pragma once

#include <string>

#include "engine/popups/popup_text.h"
#include "platform/protocols/post_manager.h"

namespace qorv {

uint8_t ShowMessageBox(const PopupTextRecord& texts, MessageBoxType type);
uint8_t ShowMessageBoxIds(StringId title, StringId message, MessageBoxType type);
uint8_t ShowMessageBoxIdText(StringId title, std::u16string message, MessageBoxType type);
uint8_t ShowMessageBoxTexts(std::u16string title, std::u16string message, MessageBoxType type);

// When `status` is a failure, shows `format`, whose %r is the status, as an error. True on success.
bool ReportOutcome(Status status, StringId format);

}  // namespace qorv
