#include "tests/controls/controls_fixture.h"

#include <optional>

#include "engine/strings/hii_strings.h"
#include "gui/controls/widgets/upcalls.h"
#include "gui/runtime/application.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "tests/firmware/firmware.h"

namespace qorv {

// These take the place of the setup application's; see cmake/host.cmake.

Status ShowOnScreenKeyboard(OnScreenKeyboardMode mode) {
  test::gUpcalls.push_back("keyboard " + std::to_string(static_cast<int>(mode)));
  return Status::Success;
}

void HideOnScreenKeyboard() {}

void ShowFieldError(StringId title, StringId message, GuiItemRecord*) {
  test::gUpcalls.push_back(Narrow(SetupText(title) + u": " + SetupText(message)));
}

void ShowTextAreaNotice(StringId title, StringId message) { ShowFieldError(title, message, nullptr); }

bool IsPasswordReportedOnEnter(const GuiItemRecord*) { return false; }

namespace test {
namespace {

constexpr Duration kPassTime = 10ms;

std::string NameOf(ControlEventCode code) {
  switch (code) {
    case CONTROL_EVENT_NOTIFY: return "notify";
    case CONTROL_EVENT_SELECT: return "select";
    case CONTROL_EVENT_CANCEL: return "cancel";
    case CONTROL_EVENT_REFRESH: return "refresh";
    case CONTROL_EVENT_FOCUS_IN: return "focus-in";
    case CONTROL_EVENT_FOCUS_OUT: return "focus-out";
    case CONTROL_EVENT_BUTTON_HOVER: return "hover";
    case CONTROL_EVENT_BUTTON_NOTIFY: return "unhover";
    case CONTROL_EVENT_PAGE_SELECT: return "page";
    case CONTROL_EVENT_TEXT_EDIT: return "edit";
    case CONTROL_EVENT_LABEL_CLICK: return "label";
  }
  return "key";
}

std::u16string TextOf(const ControlEventValue& value) {
  if (const auto* number = std::get_if<uint64_t>(&value)) {
    return u' ' + IntToDecimalText(static_cast<int64_t>(*number));
  }
  if (const auto* text = std::get_if<std::u16string_view>(&value)) {
    return u' ' + std::u16string(*text);
  }
  if (const auto* character = std::get_if<char16_t*>(&value)) return {u' ', **character};
  if (const auto* time = std::get_if<efi::Time>(&value)) {
    return u' ' + *FormatItemValue(*time, ValueKind::Date) + u' ' +
           FormatTimeValue(*time, ValueKind::Time);
  }
  std::u16string text;
  if (const auto* order = std::get_if<EntryOrder>(&value)) {
    for (const uint16_t id : *order) text += u' ' + IntToDecimalText(id);
  }
  return text;
}

}  // namespace

std::vector<std::string> gUpcalls;

class ControlsTest::Pointer final : public IPointerDevice {
 public:
  Status ReadState(PointerState& state) override {
    if (!Pending) return Status::NotReady;
    state = *std::exchange(Pending, std::nullopt);
    return Status::Success;
  }
  void EndPass() override {}

  std::optional<PointerState> Pending;
};

void ControlsTest::Open(uint32_t width, uint32_t height) {
  StartDriver();
  auto* output = LocateProtocol<efi::GraphicsOutputProtocol>();
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(gallery_.Open(*output, width, height), Status::Success);

  auto pointer = std::make_unique<Pointer>();
  pointer_ = pointer.get();
  GetGuiApplication().SetPointerDevice(std::move(pointer));

  gallery_.OnEvent = [this](CControl& control, ControlEventCode code,
                            const ControlEventValue& value) {
    // The keys that reach the page are of no interest.
    if (control.GetElement() == &gallery_.Page()) return;
    events_ += (events_.empty() ? "" : ", ") + NameOf(code) + Narrow(TextOf(value));
  };
}

void ControlsTest::Focus(CControl& control) {
  GetGuiApplication().SetFocus(control.GetElement());
  Run();
}

void ControlsTest::Run(Duration time) {
  const Duration end = Now() + time;
  GetGuiApplication().RunPass();
  while (Now() < end) {
    PassTime(kPassTime);
    GetGuiApplication().RunPass();
  }
}

void ControlsTest::Hit(Keystroke key) {
  QueueKey(key);
  Run();
}

void ControlsTest::Hit(std::initializer_list<Keystroke> keys) {
  for (const Keystroke key : keys) Hit(key);
}

void ControlsTest::TypeText(std::u16string_view text) {
  for (const char16_t character : text) Hit(character);
}

void ControlsTest::SendPointerState() {
  pointer_->Pending = pointerState_;
  Run();
}

void ControlsTest::MovePointer(kit::Point point) {
  pointerState_.X = point.X;
  pointerState_.Y = point.Y;
  SendPointerState();
}

void ControlsTest::SetButton(bool PointerState::*button, bool down) {
  pointerState_.*button = down;
  SendPointerState();
}

void ControlsTest::Click(kit::Point point) {
  MovePointer(point);
  SetButton(&PointerState::Primary, true);
  SetButton(&PointerState::Primary, false);
}

void ControlsTest::Drag(kit::Point from, kit::Point to) {
  constexpr int kSteps = 8;
  MovePointer(from);
  SetButton(&PointerState::Primary, true);
  for (int step = 1; step <= kSteps; ++step) {
    PassTime(kPassTime);
    MovePointer({from.X + (to.X - from.X) * step / kSteps, from.Y + (to.Y - from.Y) * step / kSteps});
  }
  SetButton(&PointerState::Primary, false);
}

kit::Point ControlsTest::CenterOf(const CWidget& widget) {
  return PointIn(widget, widget.GetElement()->GetWidth() / 2, widget.GetElement()->GetHeight() / 2);
}

kit::Point ControlsTest::PointIn(const CWidget& widget, int x, int y) {
  return {widget.GetElement()->GetAbsX() + x, widget.GetElement()->GetAbsY() + y};
}

std::string ControlsTest::TakeEvents() { return std::exchange(events_, {}); }

}  // namespace test
}  // namespace qorv
