// The built-in shell: enough to look at the drives and start a program from one.

#include "board/programs/shell/commands.h"
#include "platform/console.h"
#include "platform/efi/shell.h"
#include "platform/handles.h"

namespace qorv::board {
namespace {

// Shorter than any console's row, so that a backspace never has to go up a line.
constexpr size_t kLongestLine = 72;

// The firmware watches for this to take the logo away. No program may find it afterwards, since
// this shell offers programs no services.
void AnnounceShell(efi::Handle image) {
  if (Failed(InstallProtocol(image, efi::kShellProtocol, nullptr))) return;
  IgnoreStatus(gBootServices->UninstallProtocolInterface(image, &efi::kShellProtocol, nullptr));
}

std::optional<std::u16string> ReadLine() {
  PrintText(u"Shell> ");
  std::u16string line;
  while (const auto key = WaitForConsoleKey()) {
    if (key->Character == efi::kCharEnter) {
      PrintText(u"\n");
      return line;
    }
    if (key->Character == efi::kCharBackspace && !line.empty()) {
      line.pop_back();
      PrintText(u"\b \b");
    } else if (key->Character >= u' ' && line.size() < kLongestLine) {
      line += key->Character;
      PrintText({&key->Character, 1});
    }
  }
  return std::nullopt;
}

}  // namespace

extern "C" Status ShellMain(efi::Handle image) {
  AnnounceShell(image);
  OpenTextConsole();
  PrintText(u"Qorv shell. Type 'help' for the commands, 'exit' to leave.\n\n");
  while (const auto line = ReadLine()) {
    if (RunCommandLine(image, *line) == ShellState::Finished) return Status::Success;
  }
  return Status::DeviceError;
}

}  // namespace qorv::board
