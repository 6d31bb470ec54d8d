// What the text fields need of the application that shows them, which defines these functions.
#pragma once

#include <cstdint>
#include <string>

#include "gui/controls/control_event.h"
#include "platform/status.h"
#include "platform/string_id.h"

namespace qorv {

enum class OnScreenKeyboardMode : uint8_t { Unchanged = 0, Decimal = 1, Hexadecimal = 2, Text = 3 };

// Fails on a board without an on-screen keyboard.
Status ShowOnScreenKeyboard(OnScreenKeyboardMode mode);
void HideOnScreenKeyboard();
// Whether a field has opened the keyboard and it is still shown.
bool IsOnScreenKeyboardOpenForField();

// One of the program's own texts in the current language; empty when there is none.
std::u16string TranslatedCaption(StringId id);

// Runs a message box with an Ok button, then shows the screen again with the focus on `field`.
void ShowFieldError(StringId title, StringId message, GuiItemRecord* field);

// Shows a notice over the text area, without waiting for it to be closed.
void ShowTextAreaNotice(StringId title, StringId message);

// Whether Enter in this item's password field reports the password, besides moving the focus on.
bool IsPasswordReportedOnEnter(const GuiItemRecord* field);

}  // namespace qorv
