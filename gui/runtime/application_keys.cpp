#include "gui/runtime/application.h"
#include "gui/runtime/upcalls.h"

namespace qorv {

bool CGuiApplication::PollKeyboard() {
  if (!ReadKey()) return false;
  DispatchKey();
  return true;
}

bool CGuiApplication::ReadKeyCode(SetupKeyRecord& key) {
  SetupKeyRecord read{};
  if (Failed(keyCodeInput_->ReadKey(keyCodeInput_, &read)) || read.IsPartial()) return false;
  key = read;
  return true;
}

bool CGuiApplication::ReadKey() {
  if (keyCodeInput_) {
    if (!ReadKeyCode(key_)) return false;
    // Keys that piled up meanwhile are dropped, so that a held key stops when it is released.
    for (SetupKeyRecord dropped{}; ReadKeyCode(dropped);) {
    }
    return true;
  }

  efi::KeyData data{};
  if (!textInput_ || Failed(textInput_->ReadKeyStrokeEx(textInput_, &data))) return false;
  key_.ScanCode = data.Key.Scan;
  key_.UnicodeChar = data.Key.Character;
  key_.KeyShiftState = data.ShiftState;
  key_.KeyToggleState = data.ToggleState;
  return true;
}

void CGuiApplication::DispatchKey() {
  const SetupActionCode action = MapGuiKeyToAction(key_);
  keyListeners_.ForEach([action](IKeyListener& listener) { listener.DispatchKey(action); });
}

void CGuiApplication::AddFocusable(CElement& element, bool enabled) {
  keyListeners_.ForEach([&](IKeyListener& listener) { listener.AddFocusable(element, enabled); });
}

void CGuiApplication::FocusFirst() {
  keyListeners_.ForEach([](IKeyListener& listener) { listener.FocusFirst(); });
}

void CGuiApplication::ClearFocusables() {
  keyListeners_.ForEach([](IKeyListener& listener) { listener.ClearFocusables(); });
}

void CGuiApplication::SetFocus(CElement* element) {
  const WeakRef<CElement> target(element);
  keyListeners_.ForEach([&target](IKeyListener& listener) { listener.SetFocus(target.Get()); });
}

}  // namespace qorv
