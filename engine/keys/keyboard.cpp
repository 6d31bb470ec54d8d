#include "engine/keys/keyboard.h"

#include <chrono>

#include "platform/event.h"
#include "platform/handles.h"
#include "platform/services.h"

namespace qorv {
namespace {

constexpr std::chrono::milliseconds kKeyWait{50};
constexpr std::chrono::microseconds kPollInterval{1000};

// WaitForEvent is refused above TPL_APPLICATION, and the POST password prompt, or another module's
// popup, may run in a notification.
Status PollForKey(const KeyCodeInputProtocol& keyboard) {
  for (std::chrono::microseconds waited{}; waited < kKeyWait; waited += kPollInterval) {
    const Status status = gBootServices->CheckEvent(keyboard.WaitForKey);
    if (status != Status::NotReady) return status;
    Stall(kPollInterval.count());
  }
  return Status::NotReady;
}

Status AwaitKey(const KeyCodeInputProtocol& keyboard) {
  if (CurrentTpl() != efi::Tpl::Application) return PollForKey(keyboard);

  const Event timer = Event::Timer();
  if (!timer) return Status::OutOfResources;
  RETURN_IF_ERROR(timer.StartOnce(kKeyWait));
  const efi::EventHandle events[] = {keyboard.WaitForKey, timer.Get()};
  size_t first = 0;
  RETURN_IF_ERROR(gBootServices->WaitForEvent(std::size(events), events, &first));
  return events[first] == timer.Get() ? Status::NotReady : Status::Success;
}

}  // namespace

KeyCodeInputProtocol* ConsoleKeyboard() {
  return HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle);
}

std::optional<SetupKeyRecord> ReadKey(KeyCodeInputProtocol& keyboard) {
  SetupKeyRecord key{};
  if (Failed(keyboard.ReadKey(&keyboard, &key)) || key.IsPartial()) return std::nullopt;
  return key;
}

std::optional<SetupKeyRecord> ReadFirstKey(KeyCodeInputProtocol& keyboard) {
  const std::optional<SetupKeyRecord> first = ReadKey(keyboard);
  while (first && ReadKey(keyboard)) {
  }
  return first;
}

Status WaitForKeyWithTimeout(SetupKeyRecord& key) {
  KeyCodeInputProtocol* keyboard = ConsoleKeyboard();
  if (keyboard == nullptr) return Status::Unsupported;
  RETURN_IF_ERROR(AwaitKey(*keyboard));
  const std::optional<SetupKeyRecord> first = ReadFirstKey(*keyboard);
  if (!first) return Status::NotReady;
  key = *first;
  return Status::Success;
}

void ResetConsoleInput() {
  if (auto* input = gSystemTable->ConIn) IgnoreStatus(input->Reset(input, false));
}

}  // namespace qorv
