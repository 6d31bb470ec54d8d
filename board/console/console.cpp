#include "board/console/console.h"

#include "board/console/display.h"
#include "board/console/glyphs.h"
#include "board/console/key_input.h"
#include "board/console/text_output.h"
#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/console_control.h"

namespace qorv::board {
namespace {

ConsoleScreenMode gScreenMode = ConsoleScreenMode::Text;

Status EFIAPI GetMode(ConsoleControlProtocol*, ConsoleScreenMode* mode, bool* hasGraphics,
                      bool* inputLocked) {
  if (mode == nullptr) return Status::InvalidParameter;
  *mode = gScreenMode;
  if (hasGraphics != nullptr) *hasGraphics = true;
  if (inputLocked != nullptr) *inputLocked = IsKeyInputLocked();
  return Status::Success;
}

// Text still shows over a picture, since popups and boot loaders do not ask for text mode.
Status EFIAPI SetMode(ConsoleControlProtocol*, ConsoleScreenMode mode) {
  if (mode != ConsoleScreenMode::Text && mode != ConsoleScreenMode::Graphics)
    return Status::InvalidParameter;
  gScreenMode = mode;
  if (mode == ConsoleScreenMode::Text) return Status::Success;
  return gSystemTable->ConOut->EnableCursor(gSystemTable->ConOut, false);
}

Status EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  return password != nullptr ? ToggleKeyInputLock(password) : Status::InvalidParameter;
}

ConsoleControlProtocol gConsoleControl{GetMode, SetMode, LockStdIn};

}  // namespace

Status InstallConsole(efi::Handle image) {
  efi::Handle console = nullptr;
  RETURN_IF_ERROR(InstallDisplay(image));
  RETURN_IF_ERROR(InstallTextGlyphs());
  RETURN_IF_ERROR(InstallTextOutput(console));
  // A machine without a keyboard still shows its POST.
  const Status keyInput = InstallKeyInput(console);
  UpdateTableCrc(gSystemTable->Header);
  RETURN_IF_ERROR(InstallProtocol(console, gConsoleControl));
  return keyInput;
}

}  // namespace qorv::board
