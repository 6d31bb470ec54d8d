#include "engine/textui/ui_form_control.h"

#include <algorithm>

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/screen_style.h"
#include "engine/textui/ui_application.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/questions.h"
#include "forms/values.h"

namespace qorv {

bool IsShown(const UiControl& control) {
  const ConditionResult condition = EvaluateControlConditions(control.Record());
  return condition == CONDITION_NONE || condition == CONDITION_GRAYOUT;
}

Status UiFormControl::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiControl::Initialize(record));
  colors_ = InvokeGetControlColorsHook();
  labelColumn_ = gTextLabelColumnWidth;
  countdown_ = record.RefreshInterval();
  return Status::Success;
}

Status UiFormControl::Draw() {
  const ConditionResult condition = EvaluateControlConditions(record_);
  greyed_ = condition == CONDITION_GRAYOUT;
  if (condition != CONDITION_NONE && !greyed_) return Status::Unsupported;
  MarkRowsDirty();
  return DrawContent();
}

Status UiFormControl::SetFocus(bool focused) {
  if (focused && EvaluateControlConditions(record_) != CONDITION_NONE) return Status::Unsupported;
  focused_ = focused;
  active_ = active_ && focused;
  return Status::Success;
}

std::optional<size_t> UiFormControl::GetControlHeight(const UiFrameMetrics&) {
  return std::max<size_t>(CountRows(), 1);
}

void UiFormControl::SetTexts(std::optional<std::u16string> prompt,
                             std::optional<std::u16string> help) {
  prompt_ = std::move(prompt);
  help_ = std::move(help);
}

std::u16string UiFormControl::Prompt() const {
  return prompt_ ? *prompt_
                 : HiiText(record_.Handle, record_.Opcode->As<efi::IfrStatement>().Prompt);
}

std::u16string UiFormControl::HelpText() const {
  return help_ ? *help_ : HiiText(record_.Handle, record_.Opcode->As<efi::IfrStatement>().Help);
}

size_t UiFormControl::PromptWidth() const {
  return Less(labelColumn_, std::max(column_, gTextPromptGap));
}

size_t UiFormControl::PromptRows() const { return WrapTextLines(Prompt(), PromptWidth()).size(); }

size_t UiFormControl::ValueWidth() const { return Less(width_, labelColumn_); }

size_t UiFormControl::ValueRows(std::u16string_view text) const {
  return WrapTextLines(text, ValueWidth()).size();
}

void UiFormControl::DrawPrompt(uint8_t attribute) const {
  PrintWrappedText(column_, row_, PromptWidth(), height_, Prompt(), attribute);
}

void UiFormControl::DrawValue(std::u16string_view text, uint8_t attribute) const {
  PrintWrappedText(ValueColumn(), row_, ValueWidth(), height_, text, attribute);
}

uint8_t UiFormControl::UnlessGreyed(uint8_t foreground) const {
  return greyed_ ? text_color::kDarkGrey : foreground;
}

uint8_t UiFormControl::NormalAttribute() const {
  return colors_.Background | UnlessGreyed(colors_.Foreground);
}

uint8_t UiFormControl::ValueAttribute() const {
  return focused_ ? colors_.FocusBackground | UnlessGreyed(colors_.FocusForeground)
                  : NormalAttribute();
}

uint8_t UiFormControl::PromptAttribute() const {
  return colors_.Background |
         UnlessGreyed(focused_ ? colors_.PromptFocusForeground : colors_.PromptForeground);
}

SetupActionCode UiFormControl::CodeOf(const UiActionRecord& action) const {
  return action.Type == UI_ACTION_CLICK && !Contains(action.Click) ? SETUP_ACTION_NONE
                                                                   : action.Code();
}

bool UiFormControl::CountDown() {
  if (countdown_ == 0) return false;
  if (--countdown_ != 0) return false;
  countdown_ = record_.RefreshInterval();
  return true;
}

Status UiFormControl::RefreshOnTimer() {
  const UiPage* page = gUiApplication->CurrentPage();
  if (active_ || (page && page->PageHasOpenPopup()) || !CountDown()) return Status::Unsupported;
  return RefreshControlValue(record_);
}

ByteSpan UiFormControl::StoredBytesOf(const uint64_t& number) const {
  return BytesOf(number).first(std::min<size_t>(GetQuestionWidth(record_.Opcode), sizeof number));
}

std::optional<uint64_t> UiFormControl::ReadNumber(ValueSource source) const {
  uint64_t number = 0;
  const MutableByteSpan bytes = MutableBytesOf(number).first(StoredBytesOf(number).size());
  if (Failed(GetVariableBytes(record_.VariableIndex, GetQuestionVarOffset(record_.Opcode), bytes,
                              source)))
    return std::nullopt;
  return number;
}

void UiFormControl::ReportValue(ByteSpan value) const {
  Report({.VariableIndex = record_.VariableIndex,
          .Offset = GetQuestionVarOffset(record_.Opcode),
          .Width = static_cast<uint16_t>(value.size()),
          .Value = value});
}

Status UiFormControl::NotifyDriver() const {
  if (!record_.Has(CONTROL_FLAG_CALLBACK)) return Status::Success;
  return InvokeQuestionCallback(record_, record_.QuestionId, efi::BrowserAction::Changed);
}

Status UiFormControl::CommitValue(ByteSpan value) const {
  SaveControlValueForCallback(&record_);
  ReportValue(value);
  return NotifyDriver();
}

}  // namespace qorv
