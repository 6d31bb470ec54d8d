#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/runtime/input_listeners.h"
#include "gui/runtime/pointer_device.h"
#include "gui/runtime/slot_table.h"
#include "gui/runtime/timer_service.h"
#include "platform/efi/text_input.h"
#include "platform/protocols/key_code_input.h"

namespace qorv {

enum GuiNotification : uint32_t {
  GUI_NOTIFY_LAYOUT = 1,
  GUI_NOTIFY_REPAINT = 2,
  GUI_NOTIFY_ANIMATION = 3,
};

class INotificationClient {
 public:
  virtual void Notify(GuiNotification code, uint32_t argument) = 0;

 protected:
  ~INotificationClient() = default;
};

// While set, every modal loop ends after its current pass: `RunModal` then just refreshes the
// screen.
extern bool ModalLoopExitRequest;

// The main loop, with the input devices that it polls and the registries of all who take part.
class CGuiApplication {
 public:
  static constexpr size_t kListenerSlots = 5;
  using KeyListeners = SlotTable<IKeyListener, kListenerSlots>;
  using PointerListeners = SlotTable<IPointerListener, kListenerSlots>;

  CGuiApplication();

  // Runs passes until one ends with `Quit` having been called.
  void Run();
  void Quit() { quit_ = true; }
  bool IsQuitting() const { return quit_; }
  // One pass of `Run`.
  void RunPass();

  // Runs nested passes until `EndModal`. Quitting does not end them.
  void RunModal();
  void EndModal() { modalExit_ = true; }

  // The slot taken, or `kNoSlot` when all ten are in use.
  int AddNotificationClient(INotificationClient& client, GuiNotification code, uint32_t argument);
  // Has the next pass send the notification, once.
  void Request(GuiNotification code) { requested_[code] = true; }
  bool IsRequested(GuiNotification code) const { return requested_[code]; }
  void Notify(GuiNotification code);

  // The key being handled, or the last one.
  const SetupKeyRecord& GetKeyRecord() const { return key_; }
  // Whether the key record has the key-code interface's further bytes.
  bool HasKeyCodeInput() const { return keyCodeInput_ != nullptr; }
  KeyListeners& GetKeyListeners() { return keyListeners_; }

  // Each is forwarded to every key listener.
  void AddFocusable(CElement& element, bool enabled);
  void FocusFirst();
  void ClearFocusables();
  void SetFocus(CElement* element);

  // Null removes the device.
  void SetPointerDevice(std::unique_ptr<IPointerDevice> device);
  IPointerDevice* GetPointerDevice() const { return pointerDevice_.get(); }
  kit::Point GetPointerPosition() const { return pointerPosition_; }
  PointerListeners& GetPointerListeners() { return pointerListeners_; }
  // Ends every press and drag, without a click, and unregisters all listeners but the router.
  void ResetPointerListeners();

  // The slot taken, or `kNoSlot` when all twenty are in use. The period must not be 0.
  int AddTimer(ITimerClient& client, uint32_t periodMs);

  // The steps of a pass. The first two tell whether there was input.
  bool PollKeyboard();
  bool PollPointer();
  void PollTimers();
  void DispatchKey();

 private:
  static constexpr size_t kTimerSlots = 20;
  static constexpr size_t kNotificationSlots = 10;

  enum class Button { None, Primary, Secondary, Auxiliary };

  struct Timer {
    ITimerClient* Client = nullptr;
    uint32_t PeriodMs = 0;
    uint64_t BaseMs = 0;
  };

  struct Subscription {
    INotificationClient* Client = nullptr;
    GuiNotification Code = {};
    uint32_t Argument = 0;
  };

  void UpdateScreenAndPollInput();
  bool NotifyIfRequested(GuiNotification code);
  bool ReadKeyCode(SetupKeyRecord& key);
  bool ReadKey();
  void DispatchButton(Button button);
  // Once the pointer has a place, and while no button is held.
  void FollowTreeUnderPointer();
  void SendToPointerListeners(void (IPointerListener::*handler)(kit::Point));

  bool quit_ = false;
  bool modalExit_ = false;
  std::array<bool, GUI_NOTIFY_ANIMATION + 1> requested_{};

  KeyCodeInputProtocol* keyCodeInput_ = nullptr;
  efi::SimpleTextInputExProtocol* textInput_ = nullptr;
  SetupKeyRecord key_{};

  std::unique_ptr<IPointerDevice> pointerDevice_;
  kit::Point pointerPosition_;
  bool pointerPlaced_ = false;  // The device has reported a position.
  Button heldButton_ = Button::None;

  KeyListeners keyListeners_;
  PointerListeners pointerListeners_;
  std::array<Timer, kTimerSlots> timers_{};
  std::array<Subscription, kNotificationSlots> subscriptions_{};
};

CGuiApplication& GetGuiApplication();

}  // namespace qorv
