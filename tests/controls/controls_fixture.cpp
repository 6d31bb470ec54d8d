#include "tests/controls/controls_fixture.h"

#include "engine/strings/hii_strings.h"
#include "gui/controls/widgets/upcalls.h"
#include "platform/text.h"

namespace qorv {

// The gallery is the application here, and has no dialogs. With these three defined, the linker
// takes nothing from setupapp/dialogs/field_messages.cpp.

void ShowFieldError(StringId title, StringId message, GuiItemRecord*) {
  test::gFieldMessages.push_back(Narrow(SetupText(title) + u": " + SetupText(message)));
}

void ShowTextAreaNotice(StringId title, StringId message) {
  ShowFieldError(title, message, nullptr);
}

bool IsPasswordReportedOnEnter(const GuiItemRecord*) { return false; }

namespace test {
namespace {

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

std::vector<std::string> gFieldMessages;

ControlsTest::ControlsTest() {
  gallery_.NewPage();
  gallery_.OnEvent = [this](CControl& control, ControlEventCode code,
                            const ControlEventValue& value) {
    // The keys that reach the page are of no interest.
    if (control.GetElement() == &gallery_.Page()) return;
    events_ += (events_.empty() ? "" : ", ") + NameOf(code) + Narrow(TextOf(value));
  };
}

void ControlsTest::Focus(CControl& control) {
  GetGuiApplication().SetFocus(control.GetElement());
  Settle();
}

kit::Point ControlsTest::PointIn(const CWidget& widget, int x, int y) {
  return {widget.GetElement()->GetAbsX() + x, widget.GetElement()->GetAbsY() + y};
}

std::string ControlsTest::TakeEvents() { return std::exchange(events_, {}); }

}  // namespace test
}  // namespace qorv
