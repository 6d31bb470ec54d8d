/*
 * Simulates the console keyboard with one queue of keys, which both text input protocols read.
 * QueueKey appends a key and then calls the watches that match it, while reads take keys from the
 * front. Press goes further and runs the machine until the queue is empty. InstallKeyboard must
 * run before the firmware code looks for a keyboard, and needs the boot services and the system
 * table to be in place.
 */
#include "tests/firmware/keyboard.h"

#include <deque>
#include <list>

#include "platform/event.h"
#include "platform/handles.h"
#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

using Plain = efi::SimpleTextInputProtocol;
using Extended = efi::SimpleTextInputExProtocol;

// What one pass of a loop that polls the keyboard costs.
constexpr Duration kEmptyReadCost = 4ms;

struct Watch {
  efi::KeyData Key;
  efi::KeyNotify Notify;
};

std::deque<efi::KeyData> gKeys;
// A list, because the address of an element is the registration handle and must survive later
// insertions and removals.
std::list<Watch> gWatches;

template <typename Protocol>
Status EFIAPI Reset(Protocol*, bool) {
  gKeys.clear();
  return Status::Success;
}

Status EFIAPI ReadExtended(Extended*, efi::KeyData* key) {
  if (gKeys.empty()) {
    // A loop that polls at application level must move virtual time, or it would spin for ever. At
    // a raised TPL an empty read leaves the clock alone.
    if (RunningTpl() == efi::Tpl::Application) PassTime(kEmptyReadCost);
    return Status::NotReady;
  }
  *key = gKeys.front();
  gKeys.pop_front();
  return Status::Success;
}

Status EFIAPI ReadPlain(Plain*, efi::InputKey* key) {
  efi::KeyData data{};
  RETURN_IF_ERROR(ReadExtended(nullptr, &data));
  *key = data.Key;
  return Status::Success;
}

Status EFIAPI RegisterKeyNotify(Extended*, const efi::KeyData* key, efi::KeyNotify notify,
                                void** registration) {
  *registration = &gWatches.emplace_back(Watch{*key, notify});
  return Status::Success;
}

Status EFIAPI UnregisterKeyNotify(Extended*, void* registration) {
  const size_t removed =
      gWatches.remove_if([&](const Watch& watch) { return &watch == registration; });
  return removed != 0 ? Status::Success : Status::InvalidParameter;
}

void EFIAPI SignalWhenKeyWaits(efi::EventHandle event, void*) {
  if (!gKeys.empty()) IgnoreStatus(gBootServices->SignalEvent(event));
}

Plain gPlain{Reset, ReadPlain};
Extended gExtended{Reset, ReadExtended, nullptr, Answer, RegisterKeyNotify, UnregisterKeyNotify};

}  // namespace

void InstallKeyboard() {
  // The events come first, so that whoever finds the protocols also finds events to wait for.
  for (efi::EventHandle* event : {&gPlain.WaitForKey, &gExtended.WaitForKeyEx}) {
    IgnoreStatus(gBootServices->CreateEvent(efi::kEventNotifyWait, efi::Tpl::Notify,
                                            SignalWhenKeyWaits, nullptr, event));
  }
  IgnoreStatus(InstallProtocol(gSystemTable->ConsoleInHandle, gPlain));
  IgnoreStatus(InstallProtocol(gSystemTable->ConsoleInHandle, gExtended));
  gSystemTable->ConIn = &gPlain;
}

void QueueKey(Keystroke key) {
  efi::KeyData data{key.Key, efi::kShiftStateValid | key.Modifiers, efi::kToggleStateValid};
  gKeys.push_back(data);
  const RaisedTpl level(std::max(RunningTpl(), efi::Tpl::Callback));
  // Walks a copy, since a callback may register or unregister watches.
  for (const Watch& watch : std::list(gWatches)) {
    // A watch with shift state 0 fits whatever modifiers are held; another value must match
    // exactly, valid bit included.
    const bool modifiersFit = watch.Key.ShiftState == 0 || watch.Key.ShiftState == data.ShiftState;
    if (watch.Key.Key == data.Key && modifiersFit) IgnoreStatus(watch.Notify(&data));
  }
}

size_t QueuedKeyCount() { return gKeys.size(); }

void Press(Keystroke key) {
  QueueKey(key);
  // Keys queued earlier must be read as well. After 5 s Press goes on, even if the key is still
  // queued.
  RunUntil([] { return gKeys.empty(); }, 5s);
  RunFor(100ms);
}

void PressKeys(std::initializer_list<Keystroke> keys) {
  for (const Keystroke key : keys) Press(key);
}

void Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

}  // namespace qorv::test
