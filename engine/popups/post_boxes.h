#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

// The text-mode boxes behind the members of the PostManagerProtocol, which describes them.

Status RunTextMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                         uint8_t* choice);
Status RunTextMessageBoxEx(const char16_t* title, const char16_t* message,
                           const char16_t* bottomText, uint32_t kind, MessageBoxType type,
                           const StringId* buttons, uint16_t buttonCount, const PostKey* hotKeys,
                           uint16_t hotKeyCount, uint8_t* choice, PostKey* key);
Status RunTextProgressBox(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                          const char16_t* bottomText, uint64_t percent, void** box, PostKey* key);
Status RunInfoBox(const char16_t* title, const char16_t* message, uint64_t seconds,
                  efi::EventHandle* timer);

}  // namespace qorv
