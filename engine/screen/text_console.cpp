#include "engine/screen/text_console.h"

#include <algorithm>

#include "engine/screen/screen_buffer.h"
#include "platform/efi/text_output.h"
#include "platform/services.h"

namespace qorv {
namespace {

constexpr TextSize kFallbackSize{.Columns = 80, .Rows = 24};

std::optional<TextSize> SizeOfMode(efi::SimpleTextOutputProtocol& console, int32_t mode) {
  TextSize size{};
  const Status status =
      console.QueryMode(&console, static_cast<size_t>(mode), &size.Columns, &size.Rows);
  if (Failed(status)) return std::nullopt;
  return size;
}

Status SetModeOfGeometry(efi::SimpleTextOutputProtocol& console) {
  for (int32_t mode = 0; mode < console.Mode->MaxMode; ++mode) {
    const std::optional<TextSize> size = SizeOfMode(console, mode);
    if (size && size->Columns == TextColumns && size->Rows == TextRows) {
      return console.SetMode(&console, static_cast<size_t>(mode));
    }
  }
  return Status::NotFound;
}

}  // namespace

ConsoleControlProtocol* gConsoleControl = nullptr;

void SetConsoleScreenMode(ConsoleScreenMode mode) {
  if (gConsoleControl != nullptr) IgnoreStatus(gConsoleControl->SetMode(gConsoleControl, mode));
}

std::optional<TextSize> ConsoleTextSize() {
  auto* console = gSystemTable->ConOut;
  return console != nullptr ? SizeOfMode(*console, console->Mode->Mode) : std::nullopt;
}

void SetTextGeometry(TextSize size) {
  TextColumns = std::clamp<size_t>(size.Columns, 1, ScreenBuffer::kColumns);
  TextRows = std::clamp<size_t>(size.Rows, 1, ScreenBuffer::kRows);
}

void UseFallbackTextGeometry() { SetTextGeometry(kFallbackSize); }

void ResetTextConsole() {
  auto* console = gSystemTable->ConOut;
  if (console == nullptr) return;
  IgnoreStatus(console->Reset(console, false));
  if (Failed(SetModeOfGeometry(*console))) {
    UseFallbackTextGeometry();
    IgnoreStatus(console->SetMode(console, 0));
  }
  gShadowScreenBuffer.Blank();
}

void ClearConsole() {
  auto* console = gSystemTable->ConOut;
  if (console == nullptr) return;
  ShowConsoleCursor(false);
  SetConsoleAttribute(kPlainAttribute);
  IgnoreStatus(console->ClearScreen(console));
  gShadowScreenBuffer.Blank();
}

bool IsConsoleCursorVisible() {
  return gSystemTable->ConOut != nullptr && gSystemTable->ConOut->Mode->CursorVisible;
}

void ShowConsoleCursor(bool visible) {
  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->EnableCursor(console, visible));
}

void MoveConsoleCursor(size_t column, size_t row) {
  if (auto* console = gSystemTable->ConOut)
    IgnoreStatus(console->SetCursorPosition(console, column, row));
}

void SetConsoleAttribute(uint8_t attribute) {
  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->SetAttribute(console, attribute));
}

}  // namespace qorv
