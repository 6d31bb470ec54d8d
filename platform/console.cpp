#include "platform/console.h"

#include "platform/efi/system_table.h"
#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/console_control.h"

namespace qorv {

void OpenTextConsole() {
  constexpr size_t kGreyOnBlack = 0x07;
  if (auto* control = LocateProtocol<ConsoleControlProtocol>())
    IgnoreStatus(control->SetMode(control, ConsoleScreenMode::Text));
  if (auto* output = gSystemTable->ConOut) {
    IgnoreStatus(output->SetAttribute(output, kGreyOnBlack));
    IgnoreStatus(output->ClearScreen(output));
  }
}

void PrintText(std::u16string_view text) {
  std::u16string lines;
  for (const char16_t character : text) {
    if (character == u'\n') lines += u'\r';
    lines += character;
  }
  if (auto* output = gSystemTable->ConOut)
    IgnoreStatus(output->OutputString(output, lines.c_str()));
}

std::optional<efi::InputKey> WaitForConsoleKey() {
  efi::SimpleTextInputProtocol* input = gSystemTable->ConIn;
  size_t index = 0;
  while (input != nullptr &&
         Succeeded(gBootServices->WaitForEvent(1, &input->WaitForKey, &index))) {
    efi::InputKey key{};
    const Status status = input->ReadKeyStroke(input, &key);
    if (Succeeded(status)) return key;
    if (status != Status::NotReady) break;
  }
  return std::nullopt;
}

}  // namespace qorv
