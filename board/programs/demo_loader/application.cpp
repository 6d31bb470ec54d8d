// Stands in for an operating system's loader on the demonstration disk.

#include "platform/console.h"
#include "platform/device_path.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/status_code.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv::board {
namespace {

void Introduce(const efi::LoadedImageProtocol& self) {
  PrintText(u"\n  Qorv demonstration loader\n\n");
  if (const auto option = Variable{u"BootCurrent", efi::kGlobalVariable}.ReadAs<uint16_t>())
    Print(u"  Boot option: Boot%04X\n", *option);
  Print(u"  Loaded from: %s\n", DevicePathToText(DevicePathBytes(self.FilePath)));
  PrintText(
      u"\n  An operating system would start here.\n\n"
      u"    S    Restart into setup\n"
      u"    R    Restart\n"
      u"    P    Power off\n"
      u"    Esc  Return to the firmware\n");
}

void RestartIntoSetup() {
  constexpr uint64_t kBootToFirmwareUi = 1;
  constexpr Variable kOsIndications{u"OsIndications", efi::kGlobalVariable};
  const Status status = kOsIndications.WriteAs(
      kOsIndications.ReadAs<uint64_t>().value_or(0) | kBootToFirmwareUi, efi::kStoredRuntime);
  if (Succeeded(status)) ResetSystem(efi::ResetType::Warm);
  Print(u"\n  The request could not be stored: %r\n", status);
}

}  // namespace

extern "C" Status DemoLoaderMain(efi::Handle image) {
  DebugPrint("demo loader: started\n");
  OpenTextConsole();
  Introduce(*HandleProtocol<efi::LoadedImageProtocol>(image));
  while (const auto key = WaitForConsoleKey()) {
    if (key->Scan == efi::ScanCode::Escape) break;
    const char16_t letter = ToUpperAscii(key->Character);
    if (letter == u'S') RestartIntoSetup();
    if (letter == u'R') ResetSystem(efi::ResetType::Warm);
    if (letter == u'P') ResetSystem(efi::ResetType::Shutdown);
  }
  return Status::Success;
}

}  // namespace qorv::board
