#include "engine/textui/ui_frame.h"

#include "engine/popups/control_colors.h"
#include "engine/screen/text_attribute.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/control_map.h"
#include "engine/textui/ui_page_tab_control.h"
#include "platform/scope_exit.h"

namespace qorv {

namespace {

constinit efi::IfrStatement gEmptySubtitle{{efi::IfrOp::Subtitle, sizeof(efi::IfrStatement)}};

}  // namespace

SetupControlRecord OwnControlRecord(ControlType type, efi::IfrStatement& opcode) {
  return {.Handle = gSetupHiiHandle,
          .VariableIndex = kNoVariable,
          .Type = type,
          .Flags = CONTROL_FLAG_VISIBLE,
          .Opcode = &opcode.Header};
}

UiTextFrame::UiTextFrame(FrameType type) : UiFrame(type) {
  const bool centred = type == FRAME_TYPE_TITLE || type == FRAME_TYPE_FOOTER;
  const bool scrolls = type == FRAME_TYPE_HELP;
  IgnoreStatus(lines_.Initialize(OwnControlRecord(CONTROL_TYPE_SUBTITLE, gEmptySubtitle)));
  IgnoreStatus(lines_.SetStyle(centred ? TextAlignment::Center : TextAlignment::Left));
  lines_.SetPosition(layout_.Left, layout_.Top);
  lines_.SetDimensions(layout_.Width - (scrolls ? 1 : 0), layout_.Height);
  lines_.SetAttributes(layout_.Foreground, layout_.Background);
  if (scrolls) lines_.MakeHelpFrame();
}

UiTabFrame::UiTabFrame(uint16_t pageId) : UiFrame(FRAME_TYPE_SUBTITLE) {
  ControlColors colors = gDefaultControlColors;
  colors.TabBackground = text_color::kOnGrey;
  colors.TabForeground = text_color::kBlue;
  colors.PopupBackground = layout_.Background;
  colors.PopupForeground = layout_.Foreground;
  const ScopedValue defaults(gDefaultControlColors, colors);

  SetupControlRecord record = OwnControlRecord(CONTROL_TYPE_PAGE_TABS, gEmptySubtitle);
  record.PageId = pageId;
  tabs_ = CreateControl(record);
  tabs_->SetPosition(layout_.Left + gTextControlIndent, layout_.Top);
  tabs_->SetDimensions(layout_.Width, layout_.Height);
}

}  // namespace qorv
