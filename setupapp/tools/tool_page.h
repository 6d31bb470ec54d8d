// What the full-screen tools have in common.
#pragma once

#include "setupapp/theme/dialog_parts.h"
#include "setupapp/tools/firmware_identity.h"

namespace qorv {

// The content's left edge and width.
inline constexpr int kToolLeft = 40;
inline constexpr int kToolWidth = 944;
// Where the help begins, below the content.
inline constexpr int kToolHelpTop = 596;

// The root with its background and title. Esc runs `askToLeave`.
ScreenRecord ToolPage(StringId title, ScreenRecord::Action askToLeave);
// It comes last in a page, and so in the focus order.
ScreenRecord ToolExitButton(StringId caption, ScreenRecord::Action askToLeave);

ScreenRecord ToolHelp(StringId heading, StringId text);

// A label that asks `text` again at every refresh.
template <typename... Styles>
ScreenRecord LiveLabel(std::function<std::u16string()> text, const Styles&... styles) {
  return ScreenRecord(ControlClassCode::TextLabel, styles...)
      .Showing(ValueKind::String, [text = std::move(text)] { return ControlData(text()); });
}

// A box with a firmware's model, version and date. `identity` must outlive the page.
ScreenRecord IdentityCard(ImageId icon, StringId heading, const FirmwareIdentity& identity,
                          int top);

// After long work: keys pressed meanwhile must not answer the question that follows.
void DropTypedKeys();

// The version and date that this firmware was built with.
FirmwareIdentity RunningFirmware(std::string_view model);

}  // namespace qorv
