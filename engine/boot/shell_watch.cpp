#include "engine/boot/shell_watch.h"

#include <array>

#include "engine/screen/bgrt.h"
#include "engine/screen/graphics_screen.h"
#include "engine/screen/text_console.h"
#include "platform/efi/shell.h"
#include "platform/event.h"

namespace qorv {
namespace {

std::array<Event, 2> gShellWatchEvents;

void EFIAPI OnShellStarted(efi::EventHandle, void*) {
  InvalidateBgrtTable();
  ClearGraphicsScreen();
  ClearConsole();
  ShowConsoleCursor(true);
  StopShellWatch();
}

}  // namespace

void WatchForShellStart() {
  gShellWatchEvents = {Event::OnProtocol(efi::kShellInterfaceProtocol, OnShellStarted),
                       Event::OnProtocol(efi::kShellProtocol, OnShellStarted)};
}

void StopShellWatch() { gShellWatchEvents = {}; }

}  // namespace qorv
