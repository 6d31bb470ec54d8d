#include "engine/security/password_prompt.h"

#include <algorithm>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/keys/keyboard.h"
#include "engine/post/ui_override.h"
#include "engine/screen/graphics_screen.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "platform/hardware.h"
#include "platform/services.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr uint8_t kBoxAttribute = text_color::kWhite | text_color::kOnBlue;
constexpr uint8_t kEntryAttribute = text_color::kBlue | text_color::kOnGrey;

// The frame and one blank, on each side.
constexpr size_t kMargin = 2;
constexpr size_t kRowsAroundTitle = 4;

void PrepareTextScreen() {
  SetConsoleScreenMode(ConsoleScreenMode::Text);
  if (const std::optional<TextSize> console = ConsoleTextSize(); !console) {
    UseFallbackTextGeometry();
  } else if (console->Columns != TextColumns || console->Rows != TextRows) {
    ResetTextConsole();
  }
  ClearGraphicsScreen();
  ForgetConsoleContents();
  FlushScreenBuffer();
}

void ShowOnEntryLine(CellPosition at, size_t width, std::u16string_view text, uint8_t attribute) {
  FillScreenRect(at.Column, at.Row, width, 1, attribute);
  WriteScreenText(at.Column, at.Row, text, attribute);
  MarkScreenRowsDirty(at.Row, at.Row);
  FlushScreenBuffer();
}

void WaitForEnter() {
  const KeyboardClaim claim;
  efi::InputKey key{};
  for (auto* input = gSystemTable->ConIn; input != nullptr; CpuPause()) {
    if (Succeeded(input->ReadKeyStroke(input, &key)) && key.Character == efi::kCharEnter) return;
  }
}

// Polls, because the POST prompt runs in a notification, where nothing may wait for an event.
SetupKeyRecord NextKey(KeyCodeInputProtocol& keyboard) {
  for (;; CpuPause()) {
    if (const std::optional<SetupKeyRecord> key = ReadKey(keyboard)) return *key;
  }
}

Status EditPassword(KeyCodeInputProtocol& keyboard, Secret& password, size_t maximum,
                    CellPosition at) {
  for (;;) {
    ShowOnEntryLine(at, maximum, std::u16string(password.Length(), u'*'), kEntryAttribute);
    MoveConsoleCursor(at.Column + std::min(password.Length(), Less(maximum, 1)), at.Row);
    ShowConsoleCursor(true);

    const SetupKeyRecord key = NextKey(keyboard);
    if (key.UnicodeChar == efi::kCharEnter) return Status::Success;
    if (key.UnicodeChar == 0 && key.ScanCode == efi::ScanCode::Escape) return Status::Aborted;
    if (key.IsEmpty()) CallHook(HOOK_INPUT_REJECTED);
    if (key.UnicodeChar == efi::kCharBackspace) password.RemoveLast();
    if (IsPrintableAscii(key.UnicodeChar) && password.Length() < maximum)
      password.Append(key.UnicodeChar);
  }
}

}  // namespace

CellPosition ShowTextPopupBox(StringId title, size_t width) {
  CellPosition entry;
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride()) {
    ui->ShowPopupFrame(title, width, &entry.Column, &entry.Row);
    return entry;
  }

  PrepareTextScreen();
  const std::u16string text = SetupText(title);
  const size_t room = TextColumns - kMargin;
  const size_t wanted = std::max(width + 2 * kMargin, TextWidth(text) + 2 * kMargin + 2);
  const size_t lines = (wanted + room - 1) / room;
  const size_t boxWidth = std::min(wanted, room);
  const size_t height = lines + kRowsAroundTitle;
  const size_t column = (room - boxWidth) / 2;
  const size_t row = Less(TextRows, 1 + kRowsAroundTitle) / 2;

  DrawBox(column, row, boxWidth, height, kBoxAttribute, BoxStyle::Framed);
  PrintWrappedText(column + kMargin, row, boxWidth - 2 * kMargin, lines, text, kBoxAttribute);
  MarkScreenRowsDirty(row, row + height - 1);
  FlushScreenBuffer();
  return {column + kMargin, row + lines + 1};
}

void ShowPostTextMessage(size_t width, StringId text, CellPosition at, MessageWait wait) {
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride()) {
    return ui->ShowPopupMessage(width, text, at.Column, at.Row, wait == MessageWait::ForEnter);
  }

  const std::u16string message = SetupText(text);
  ShowOnEntryLine(at, width, message, kBoxAttribute);
  if (wait == MessageWait::None) return;
  WaitForEnter();
  ShowOnEntryLine(at, TextWidth(message), {}, kBoxAttribute);
}

Status ReadPasswordInBox(Secret& password, size_t maximum, CellPosition at) {
  password.Clear();
  maximum = std::min(maximum, Secret::kCapacity);
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride()) {
    return ui->ReadPassword(password.Storage().data(), maximum, at.Column, at.Row, 0);
  }
  KeyCodeInputProtocol* keyboard = ConsoleKeyboard();
  if (keyboard == nullptr) return Status::Unsupported;

  const KeyboardClaim claim;
  const Status status = EditPassword(*keyboard, password, maximum, at);
  ShowConsoleCursor(false);
  ResetConsoleInput();
  if (Failed(status)) password.Clear();
  return status;
}

}  // namespace qorv
