#include "engine/textui/ui_frame.h"

#include "engine/popups/control_colors.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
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
  const size_t inset = layout_.FrameBordered ? 1 : 0;
  lines_.SetPosition(layout_.FrameLeft + inset, layout_.FrameTop + inset);
  lines_.SetDimensions(Less(layout_.FrameWidth, 2 * inset + (scrolls ? 1 : 0)),
                       Less(layout_.FrameHeight, 2 * inset));
  lines_.SetAttributes(layout_.FrameForeground, layout_.FrameBackground);
  if (scrolls) lines_.MakeHelpFrame();
}

UiTabFrame::UiTabFrame(uint16_t pageId) : UiFrame(FRAME_TYPE_SUBTITLE) {
  ControlColors colors = gDefaultControlColors;
  colors.TabBackground = text_color::kOnGrey;
  colors.TabForeground = text_color::kBlue;
  colors.PopupBackground = layout_.FrameBackground;
  colors.PopupForeground = layout_.FrameForeground;
  const ScopedValue defaults(gDefaultControlColors, colors);

  SetupControlRecord record = OwnControlRecord(CONTROL_TYPE_PAGE_TABS, gEmptySubtitle);
  record.PageId = pageId;
  tabs_ = CreateControl(record);
  tabs_->SetPosition(layout_.FrameLeft + gTextControlIndent, layout_.FrameTop);
  tabs_->SetDimensions(layout_.FrameWidth, layout_.FrameHeight);
}

}  // namespace qorv
