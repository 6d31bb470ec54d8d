#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

extern PostManagerProtocol gPostManager;
// Cleared while setup runs.
extern bool gPostMessagesEnabled;

// The engine's own members of the protocol, which describes them. Most hand the call on to the
// PostUiOverrideProtocol, when there is one.
Status EFIAPI PrintPostMessage(const char16_t* text);
Status EFIAPI PrintPostMessageEx(const char16_t* text, uint64_t mode);
Status EFIAPI DrawTextAtPixel(const char16_t* text, size_t x, size_t y, Placement placement,
                              efi::BltPixel foreground, efi::BltPixel background);
Status EFIAPI OpenPostMessageBox(const char16_t* title, const char16_t* message,
                                 MessageBoxType type, uint8_t* choice);
Status EFIAPI ShowPostTextScreen();
Status EFIAPI SetPostCursorPosition(size_t column, size_t row);
Status EFIAPI GetPostCursorPosition(size_t* column, size_t* row);
Status EFIAPI StartProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);
Status EFIAPI StepProgressBar();
uint32_t EFIAPI GetBootFlowPhase();
Status EFIAPI OpenPostInfoBox(const char16_t* title, const char16_t* message, uint64_t seconds,
                              efi::EventHandle* timer);
Status EFIAPI SetPostMessageAttribute(uint8_t attribute);
Status EFIAPI OpenPostMenu(efi::HiiHandle strings, StringId title, StringId help,
                           UiPopupListItem* items, uint16_t count, uint16_t* choice);
Status EFIAPI OpenPostMessageBoxEx(const char16_t* title, const char16_t* message,
                                   const char16_t* bottomText, uint32_t kind, MessageBoxType type,
                                   const StringId* buttons, uint16_t buttonCount,
                                   const PostKey* hotKeys, uint16_t hotKeyCount, uint8_t* choice,
                                   PostKey* key);
Status EFIAPI OpenPostProgressBox(ProgressBoxAction action, const char16_t* title,
                                  const char16_t* message, const char16_t* bottomText,
                                  uint64_t percent, void** box, PostKey* key);
Status EFIAPI GetPostMessageAttribute(uint8_t* attribute);
Status EFIAPI OpenPostTextEntryBox(efi::HiiHandle strings, StringId title,
                                   PostTextEntryField* fields, uint16_t count,
                                   TextEntryValidator validator);

}  // namespace qorv
