#pragma once

#include <optional>

#include "platform/protocols/console_control.h"

namespace qorv {

// Null until the sign-on screen has been drawn.
extern ConsoleControlProtocol* gConsoleControl;

struct TextSize {
  size_t Columns;
  size_t Rows;
};

// These do nothing where the console, or its control, is missing.

void SetConsoleScreenMode(ConsoleScreenMode mode);
// The size of the console's current mode.
std::optional<TextSize> ConsoleTextSize();
// Makes this the text geometry, as far as a ScreenBuffer holds it.
void SetTextGeometry(TextSize size);
// The geometry that every console can show.
void UseFallbackTextGeometry();
// Selects the console mode of the text geometry, or mode 0 and the fallback geometry.
void ResetTextConsole();
// Hides the cursor and blanks the console in the plain attribute.
void ClearConsole();

bool IsConsoleCursorVisible();
void ShowConsoleCursor(bool visible);
void MoveConsoleCursor(size_t column, size_t row);
void SetConsoleAttribute(uint8_t attribute);

}  // namespace qorv
