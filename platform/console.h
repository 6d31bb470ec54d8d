// The text console as an application uses it.
#pragma once

#include <optional>

#include "platform/efi/text_input.h"
#include "platform/format.h"

namespace qorv {

// Takes the console out of graphics mode, in which it draws nothing, and blanks it.
void OpenTextConsole();

// "\n" starts a new line.
void PrintText(std::u16string_view text);

template <typename... Arguments>
void Print(std::u16string_view format, const Arguments&... arguments) {
  PrintText(Format(format, arguments...));
}

// None when the console has no input, or cannot be waited for.
std::optional<efi::InputKey> WaitForConsoleKey();

}  // namespace qorv
