#include "board/console/key_input.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/protocols/key_code_input.h"
#include "platform/secret.h"

namespace qorv::board {
namespace {

using Input = efi::SimpleTextInputProtocol;
using InputEx = efi::SimpleTextInputExProtocol;

InputEx* gStock = nullptr;
std::optional<Secret> gLockPassword;
// One place is enough: the program reads a key between any two clicks.
char16_t gInjectedKey = 0;

// The stock keyboards call these without anyone reading a key, so the lock withdraws them.
struct KeyWatch {
  efi::KeyData Key;
  efi::KeyNotify Notify;
  void* StockRegistration = nullptr;

  Status Start() { return gStock->RegisterKeyNotify(gStock, &Key, Notify, &StockRegistration); }

  void Stop() {
    if (void* registration = std::exchange(StockRegistration, nullptr))
      IgnoreStatus(gStock->UnregisterKeyNotify(gStock, registration));
  }

  bool IsFor(const efi::KeyData& key, efi::KeyNotify notify) const {
    return Notify == notify && Key.Key == key.Key && Key.ShiftState == key.ShiftState &&
           Key.ToggleState == key.ToggleState;
  }
};

std::vector<std::unique_ptr<KeyWatch>> gKeyWatches;

void DropKeys() {
  gInjectedKey = 0;
  efi::KeyData dropped{};
  while (Succeeded(gStock->ReadKeyStrokeEx(gStock, &dropped))) {
  }
}

template <typename Protocol>
Status EFIAPI Reset(Protocol*, bool verify) {
  gInjectedKey = 0;
  return gStock->Reset(gStock, verify);
}

Status EFIAPI ReadKeyStrokeEx(InputEx*, efi::KeyData* key) {
  if (key == nullptr) return Status::InvalidParameter;
  if (IsKeyInputLocked()) {
    DropKeys();
    *key = {};
    return Status::NotReady;
  }
  if (gInjectedKey == 0) return gStock->ReadKeyStrokeEx(gStock, key);
  *key = {{efi::ScanCode::None, std::exchange(gInjectedKey, 0)}};
  return Status::Success;
}

Status EFIAPI ReadKeyStroke(Input*, efi::InputKey* key) {
  if (key == nullptr) return Status::InvalidParameter;
  efi::KeyData data{};
  // This protocol has no way to report a modifier key alone.
  while (data.Key == efi::InputKey{}) RETURN_IF_ERROR(ReadKeyStrokeEx(nullptr, &data));
  *key = data.Key;
  return Status::Success;
}

// The stock drivers tell neither a key's position nor its PS/2 code.
Status EFIAPI ReadKey(KeyCodeInputProtocol*, SetupKeyRecord* key) {
  if (key == nullptr) return Status::InvalidParameter;
  efi::KeyData data{};
  const Status status = ReadKeyStrokeEx(nullptr, &data);
  *key = {data.Key.Scan, data.Key.Character, data.ShiftState, data.ToggleState};
  return status;
}

Status EFIAPI SetState(InputEx*, const uint8_t* toggleState) {
  return gStock->SetState(gStock, toggleState);
}

Status EFIAPI RegisterKeyNotify(InputEx*, const efi::KeyData* key, efi::KeyNotify notify,
                                void** registration) {
  if (key == nullptr || notify == nullptr || registration == nullptr)
    return Status::InvalidParameter;
  const auto known = std::ranges::find_if(
      gKeyWatches, [&](const auto& watch) { return watch->IsFor(*key, notify); });
  if (known != gKeyWatches.end()) {
    *registration = known->get();
    return Status::Success;
  }
  auto watch = std::make_unique<KeyWatch>(KeyWatch{*key, notify});
  if (!IsKeyInputLocked()) RETURN_IF_ERROR(watch->Start());
  *registration = gKeyWatches.emplace_back(std::move(watch)).get();
  return Status::Success;
}

Status EFIAPI UnregisterKeyNotify(InputEx*, void* registration) {
  const auto watch = std::ranges::find(gKeyWatches, registration, &std::unique_ptr<KeyWatch>::get);
  if (watch == gKeyWatches.end()) return Status::InvalidParameter;
  (*watch)->Stop();
  gKeyWatches.erase(watch);
  return Status::Success;
}

void EFIAPI OnWaitForKey(efi::EventHandle event, void*) {
  if (IsKeyInputLocked()) return;
  if (gInjectedKey != 0 || gBootServices->CheckEvent(gStock->WaitForKeyEx) == Status::Success) {
    IgnoreStatus(gBootServices->SignalEvent(event));
  }
}

Input gInput{Reset, ReadKeyStroke};
InputEx gInputEx{Reset, ReadKeyStrokeEx, nullptr, SetState, RegisterKeyNotify, UnregisterKeyNotify};
KeyCodeInputProtocol gKeyCodes{Reset, ReadKey};

}  // namespace

Status InstallKeyInput(efi::Handle console) {
  gStock = HandleProtocol<InputEx>(gSystemTable->ConsoleInHandle);
  if (gStock == nullptr) return Status::NotFound;

  RETURN_IF_ERROR(gBootServices->CreateEvent(efi::kEventNotifyWait, efi::Tpl::Notify, OnWaitForKey,
                                             nullptr, &gInput.WaitForKey));
  gInputEx.WaitForKeyEx = gKeyCodes.WaitForKey = gInput.WaitForKey;
  RETURN_IF_ERROR(InstallProtocol(console, gInput));
  RETURN_IF_ERROR(InstallProtocol(console, gInputEx));
  RETURN_IF_ERROR(InstallProtocol(console, gKeyCodes));
  gSystemTable->ConsoleInHandle = console;
  gSystemTable->ConIn = &gInput;
  return Status::Success;
}

Status ToggleKeyInputLock(std::u16string_view password) {
  if (gStock == nullptr) return Status::NotReady;
  if (!gLockPassword) {
    gLockPassword.emplace(password);
    for (const auto& watch : gKeyWatches) watch->Stop();
    return Status::Success;
  }
  if (*gLockPassword != Secret(password)) return Status::AccessDenied;
  DropKeys();
  gLockPassword.reset();
  for (const auto& watch : gKeyWatches) IgnoreStatus(watch->Start());
  return Status::Success;
}

void InjectKey(char16_t character) { gInjectedKey = character; }

bool IsKeyInputLocked() { return gLockPassword.has_value(); }

}  // namespace qorv::board
