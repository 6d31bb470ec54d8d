#include "engine/post/console_watch.h"

#include "engine/boot/boot_keys.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/post/post_screen.h"
#include "engine/screen/text_console.h"
#include "engine/security/password_checks.h"
#include "platform/device_path.h"
#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"

namespace qorv {
namespace {

enum ConsoleArrival : uint32_t {
  kGraphicsOutput = 0x01,
  kConsoleControl = 0x02,
  kTextInput = 0x04,
  kTextOutput = 0x08,
  kPointerInput = 0x10,
  kWholeDisplay = kGraphicsOutput | kConsoleControl | kTextOutput,
};

struct ConsoleWatchRecord {
  ConsoleArrival Bit;
  Guid Protocol;
  Event Notification;
  void* Registration = nullptr;
};

ConsoleWatchRecord gWatches[] = {
    {kGraphicsOutput, efi::GraphicsOutputProtocol::kGuid},
    {kConsoleControl, ConsoleControlProtocol::kGuid},
    {kTextInput, efi::SimpleTextInputProtocol::kGuid},
    {kTextOutput, efi::SimpleTextOutputProtocol::kGuid},
    {kPointerInput, PointerInputProtocol::kGuid},
};
Event gDisplayWatch;
Event gConsoleInWatch;

uint32_t gConsoleArrivalBits = 0;
ConsoleControlProtocol* gArrivedConsoleControl = nullptr;
bool gConsoleSetupDone = false;

// A graphics output without a device path is a splitter's, and there may be no display behind it.
efi::Handle NextArrival(const ConsoleWatchRecord& watch) {
  for (;;) {
    PoolPtr<efi::Handle> handles;
    size_t count = 0;
    const Status status = gBootServices->LocateHandleBuffer(
        efi::SearchType::ByRegisterNotify, nullptr, watch.Registration, &count, OutPtr(handles));
    if (Failed(status) || count == 0) return nullptr;
    if (watch.Bit != kGraphicsOutput || !DevicePathOf(*handles).empty()) return *handles;
  }
}

void NoteArrival(ConsoleArrival bit) {
  if (bit == kTextInput) {
    if (gSystemTable->ConIn == nullptr) return;
    gSystemTable->ConsoleInHandle = gSystemTable->ConsoleOutHandle;
    UpdateTableCrc(gSystemTable->Header);
  }
  gConsoleArrivalBits |= bit;
}

void EFIAPI OnConsoleProtocolArrived(efi::EventHandle, void* context) {
  if (gBootFlowState >= BOOT_FLOW_STATE_ENTER_SETUP) return;
  const auto& watch = *static_cast<const ConsoleWatchRecord*>(context);
  const efi::Handle handle = NextArrival(watch);
  if (handle == nullptr) return;

  if (watch.Bit == kGraphicsOutput)
    gPostGraphicsOutput = HandleProtocol<efi::GraphicsOutputProtocol>(handle);
  if (watch.Bit == kConsoleControl)
    gArrivedConsoleControl = HandleProtocol<ConsoleControlProtocol>(handle);
  if ((gConsoleArrivalBits & watch.Bit) != 0) return;
  NoteArrival(watch.Bit);

  if ((gConsoleArrivalBits & kWholeDisplay) != kWholeDisplay) return;
  if (gConsoleControl == nullptr) ShowSignOnScreen();
  if (gSystemTable->ConIn != nullptr) CompletePostConsoleSetup();
}

void EFIAPI OnGraphicsOutputArrived(efi::EventHandle, void*) { LocatePostGraphicsOutput(); }

void EFIAPI OnConsoleInAvailable(efi::EventHandle, void*) {
  if (gSystemTable->ConIn == nullptr) return;
  gConsoleInWatch.Close();
  WatchConsoleIn();
}

// True when an element drew on the screen.
bool InvokePostConsoleReadyHook() {
  return CallHookAnyTrue<CheckUserPasswordAtPost>(HOOK_POST_CONSOLE_READY);
}

}  // namespace

Status RegisterConsoleWatches() {
  gDisplayWatch = Event::OnProtocol(efi::GraphicsOutputProtocol::kGuid, OnGraphicsOutputArrived);
  if (!gDisplayWatch) return Status::OutOfResources;
  // POST makes up for a watch that is missing.
  for (ConsoleWatchRecord& watch : gWatches) {
    watch.Notification =
        Event::OnProtocol(watch.Protocol, OnConsoleProtocolArrived, &watch, &watch.Registration);
  }
  return Status::Success;
}

void SignalConsoleWatches() {
  for (const ConsoleWatchRecord& watch : gWatches) {
    if (watch.Notification) watch.Notification.Signal();
  }
  gDisplayWatch.Signal();
}

bool HasGraphicsOutputArrived() { return (gConsoleArrivalBits & kGraphicsOutput) != 0; }

ConsoleControlProtocol* ArrivedConsoleControl() { return gArrivedConsoleControl; }

void CompletePostConsoleSetup() {
  if (std::exchange(gConsoleSetupDone, true)) return;
  LoadBootKeyOptions();
  const PixelImage screen = HasGraphicsOutputArrived() ? CaptureGraphicsScreen() : PixelImage();
  if (InvokePostConsoleReadyHook()) ShowCapturedScreen(screen);
  StartKeyPollTimer();
}

void WatchConsoleIn() {
  if (gSystemTable->ConIn != nullptr) {
    IgnoreStatus(SignalEventGroup(ConsoleInReadyGroup));
  } else if (!gConsoleInWatch) {
    gConsoleInWatch = Event::OnProtocol(efi::SimpleTextInputProtocol::kGuid, OnConsoleInAvailable);
  }
}

}  // namespace qorv
