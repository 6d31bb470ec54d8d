#include "setupapp/session/pointer_device.h"

#include <memory>

#include "gui/runtime/application.h"
#include "gui/runtime/cursor.h"
#include "platform/handles.h"
#include "setupapp/keyboard/keyboard_bridge.h"

namespace qorv {

PointerInputProtocol* gPointerInput;

namespace {

class CPointerDevice final : public IPointerDevice {
 public:
  explicit CPointerDevice(PointerInputProtocol& input) : input_(input), last_(Poll()) {}

  Status ReadState(PointerState& state) override {
    Reading reading = Poll();
    // The keyboard reads its own clicks; the GUI only follows with the cursor.
    if (HitTestOnScreenKeyboard(reading.X, reading.Y)) reading.Button = PointerButtonCode::None;
    if (reading == last_) return Status::NotReady;
    last_ = reading;

    using enum PointerButtonCode;
    state = {.X = static_cast<uint32_t>(reading.X),
             .Y = static_cast<uint32_t>(reading.Y),
             .Primary = reading.Button == Primary,
             .Secondary = reading.Button == Secondary,
             .Auxiliary = reading.Button == Third,
             .Up = reading.Button == WheelUp,
             .Down = reading.Button == WheelDown};
    return Status::Success;
  }

  void EndPass() override { IgnoreStatus(input_.Service(&input_)); }

 private:
  struct Reading {
    int32_t X = 0;
    int32_t Y = 0;
    PointerButtonCode Button = PointerButtonCode::None;

    bool operator==(const Reading&) const = default;
  };

  Reading Poll() {
    Reading reading;
    int32_t wheel = 0;
    IgnoreStatus(input_.Poll(&input_));
    IgnoreStatus(input_.GetPosition(&input_, &reading.X, &reading.Y, &wheel));
    IgnoreStatus(input_.GetButtonCode(&input_, &reading.Button));
    return reading;
  }

  PointerInputProtocol& input_;
  Reading last_;
};

}  // namespace

Status OpenPointerDevice(int width, int height) {
  gPointerInput = LocateProtocol<PointerInputProtocol>();
  if (!gPointerInput) return Status::NotFound;
  IgnoreStatus(gPointerInput->SetRange(gPointerInput, 0, 0, width, height));
  IgnoreStatus(gPointerInput->EnableDevices(gPointerInput, kAllPointerDevices));
  IgnoreStatus(gPointerInput->SetMode(gPointerInput, PointerMode::PositionAndButtons));
  GetGuiApplication().SetPointerDevice(std::make_unique<CPointerDevice>(*gPointerInput));
  return Status::Success;
}

void ClosePointerDevice() {
  IgnoreStatus(gPointerInput->DisableDevices(gPointerInput));
  GetGuiApplication().SetPointerDevice(nullptr);
  gPointerInput = nullptr;
}

void StopPointerDevice() {
  IgnoreStatus(gPointerInput->Stop(gPointerInput));
  IgnoreStatus(gPointerInput->DisableDevices(gPointerInput));
}

void RestartPointerDevice() {
  IgnoreStatus(gPointerInput->EnableDevices(gPointerInput, kAllPointerDevices));
  IgnoreStatus(gPointerInput->Start(gPointerInput));
}

void ShowPointer(bool shown) {
  ShowCursor(shown);
  IgnoreStatus(gPointerInput->SetMode(
      gPointerInput, shown ? PointerMode::PositionAndButtons : PointerMode::Ignored));
}

bool IsPointerBusy() { return gPointerInput->IsBusy(GetGuiApplication().GetPointerDevice()); }

}  // namespace qorv
