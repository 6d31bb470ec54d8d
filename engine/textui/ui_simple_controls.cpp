#include "engine/textui/ui_simple_controls.h"

#include <algorithm>

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/ui_application.h"
#include "forms/callbacks.h"
#include "forms/page_walk.h"
#include "forms/questions.h"
#include "forms/values.h"

namespace qorv {

namespace {

constexpr std::u16string_view kLinkMark = u"► ";
// An action under a SUPPRESS_IF that compares with this asks for a periodic callback.
constexpr int16_t kRefreshCallbackMarker = 11;
constexpr uint16_t kNoDefaultStore = 0xFFFF;

}  // namespace

size_t UiLabelControl::CountRows() { return WrapTextLines(Prompt(), width_).size(); }

Status UiLabelControl::DrawContent() {
  PrintWrappedText(column_, row_, width_, height_, Prompt(), ValueAttribute());
  return Status::Success;
}

Status UiLabelControl::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_KEY || action.Code() != SETUP_ACTION_ENTER)
    return Status::Unsupported;
  Report({});
  return Status::Success;
}

Status UiActionButtonControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return OnTimer();
  if (CodeOf(action) != SETUP_ACTION_ENTER) return Status::Unsupported;
  if (record_.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetAfterSetup = true;
  IgnoreStatus(RouteActionQuestionConfig(record_));
  SaveControlValueForCallback(nullptr);
  IgnoreStatus(NotifyDriver());
  gUiApplication->RedrawRequested = true;
  return Status::Success;
}

Status UiActionButtonControl::OnTimer() {
  // Without an interval the countdown wraps around, and so runs out every 256 ticks.
  if (--countdown_ != 0) return Status::Unsupported;
  countdown_ = record_.RefreshInterval();
  if (!record_.Has(CONTROL_FLAG_CALLBACK) ||
      GetSuppressIfEqIdValue(record_.Condition, record_.Opcode) != kRefreshCallbackMarker)
    return Status::Success;
  return InvokeRefreshCallback(record_, record_.QuestionId);
}

Status UiResetButtonControl::HandleAction(UiActionRecord& action) {
  if (action.Code() != SETUP_ACTION_ENTER || record_.Opcode->Op != efi::IfrOp::ResetButton)
    return Status::Unsupported;
  const uint16_t store = record_.Opcode->As<efi::IfrResetButton>().DefaultId;
  return store == kNoDefaultStore ? Status::Unsupported : ApplyDefaultStoreToPage(record_, store);
}

Status UiSubmenuControl::DrawContent() {
  WriteScreenText(Less(column_, kLinkMark.size()), row_, kLinkMark, PromptAttribute());
  PrintWrappedText(column_, row_, width_, height_, Prompt(), PromptAttribute());
  return Status::Success;
}

Status UiSubmenuControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return CountDown() ? Status::Success : Status::Unsupported;
  if (!focused_ || CodeOf(action) != SETUP_ACTION_ENTER) return Status::Unsupported;
  Follow();
  return Status::Success;
}

void UiSubmenuControl::Follow() {
  const uint16_t target = record_.TargetPageId;
  SaveControlValueForCallback(nullptr);
  Report({.Index = target});
  if (const Status status = NotifyDriver(); Failed(status) && status != Status::Unsupported)
    return Report({.Index = record_.PageId});
  if (record_.Has(CONTROL_FLAG_CALLBACK) &&
      !FindControlOnCurrentPage(CONTROL_TYPE_REF, record_.Handle, record_.QuestionId))
    return;
  HandleBootControlAction(record_, *gUiApplication);
  // A driver's repair may have turned this into a link to its configuration form.
  if (record_.TargetPageId != target) Report({.Index = record_.TargetPageId});
}

std::u16string UiTextControl::SecondText() const {
  if (record_.Opcode->Op != efi::IfrOp::Text) return {};
  return HiiText(record_.Handle, record_.Opcode->As<efi::IfrText>().TextTwo);
}

// The second text may reach into the frame's right margin.
size_t UiTextControl::ValueWidth() const {
  return Less(UiFormControl::ValueWidth() + column_, gTextPromptGap);
}

size_t UiTextControl::CountRows() { return std::max(PromptRows(), ValueRows(SecondText())); }

Status UiTextControl::DrawContent() {
  const uint8_t attribute = colors_.TextBackground | text_color::kDarkGrey;
  if (Prompt() == kSeparatorText) {
    WriteScreenText(column_, row_, std::u16string(width_, glyph::kHorizontal), attribute);
    return Status::Success;
  }
  DrawPrompt(attribute);
  DrawValue(SecondText(), attribute);
  return Status::Success;
}

Status UiTextControl::HandleAction(UiActionRecord& action) {
  return action.Type == UI_ACTION_TIMER && CountDown() ? Status::Success : Status::Unsupported;
}

}  // namespace qorv
