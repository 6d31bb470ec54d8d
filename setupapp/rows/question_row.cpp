#include "setupapp/rows/question_row.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "forms/main_form_ids.h"
#include "forms/questions.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen_record.h"
#include "setupapp/monitor/monitor_tables.h"
#include "setupapp/monitor/system_info.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/rows/question_events.h"
#include "setupapp/rows/row_refresh.h"

namespace qorv {
namespace {

// Levels below this have one indicator for each; the others have a single, wider one.
constexpr uint8_t kFirstSingleIndicatorLevel = 4;
constexpr uint8_t kVoltageIndicatorLevel = 255;

uint16_t FormIdOf(const SetupControlRecord& control) {
  const SetupPageRecord* page = GetPageRecord(control.PageId);
  return page ? page->FormId : 0;
}

bool IsSubtitle(const SetupControlRecord& control) {
  return control.Type == CONTROL_TYPE_SUBTITLE || control.Opcode->Op == efi::IfrOp::Subtitle;
}

// Its prompt is a button, and it has no value to show.
bool IsCommand(const SetupControlRecord& control) {
  return control.Type == CONTROL_TYPE_REF || control.Type == CONTROL_TYPE_PASSWORD ||
         control.Type == CONTROL_TYPE_ACTION;
}

bool HasRow(const SetupControlRecord& control) {
  return control.Opcode && !control.IsCheck() && control.Type != CONTROL_TYPE_NONE &&
         control.Type != CONTROL_TYPE_RULE && control.Type != CONTROL_TYPE_LINK;
}

LayoutId RowLayoutOf(const SetupControlRecord& control) {
  if (IsSubtitle(control) || control.Type == CONTROL_TYPE_TEXT) return LayoutId::TextRow;
  if (IsCommand(control)) return LayoutId::LinkRow;
  const bool isClock = control.Type == CONTROL_TYPE_DATE || control.Type == CONTROL_TYPE_TIME;
  return isClock ? LayoutId::ClockRow : LayoutId::QuestionRow;
}

LayoutId PromptLayoutOf(const SetupControlRecord& control) {
  const bool dense = FormIdOf(control) == kDenseReportFormId;
  if (IsSubtitle(control)) return dense ? LayoutId::DenseSubtitlePrompt : LayoutId::SubtitlePrompt;
  if (IsCommand(control)) return LayoutId::LinkPrompt;
  switch (control.Type) {
    case CONTROL_TYPE_TEXT: return dense ? LayoutId::DenseTextPrompt : LayoutId::TextPrompt;
    case CONTROL_TYPE_CHECKBOX: return LayoutId::CheckboxPrompt;
    case CONTROL_TYPE_ONE_OF: return LayoutId::OneOfPrompt;
    default: return LayoutId::Prompt;
  }
}

// A node that belongs to the question and is grayed or hidden with it.
ScreenRecord PartOf(RowQuestion& question, ControlClassCode controlClass, LayoutId layout) {
  ScreenRecord part = ScreenRecord(controlClass).WithLayoutId(layout).WithState([&question] {
    return ConditionStateOf(*question.Control);
  });
  part.Node().Item.Kind = ITEM_KIND_ENGINE_CONTROL;
  part.Node().Item.Question = &question;
  return part;
}

ScreenRecord::Action ActivationOf(RowQuestion& question) {
  return [&question] { OnQuestionActivated(*question.Control); };
}

ScreenRecord PromptNode(RowQuestion& question) {
  const bool isCommand = IsCommand(*question.Control);
  ScreenRecord prompt =
      PartOf(question, isCommand ? ControlClassCode::PushButton : ControlClassCode::TextLabel,
             PromptLayoutOf(*question.Control))
          .WithType(GuiItemType::QuestionPrompt)
          .Showing(ValueKind::String, [&question] { return ControlData(PromptOf(question)); })
          .Selectable();
  if (!isCommand) return prompt;
  return std::move(prompt).OnSelect(ActivationOf(question));
}

struct ValueFormat {
  ControlClassCode Class = ControlClassCode::None;
  LayoutId Layout = LayoutId::None;
  ValueKind Kind = ValueKind::None;
  ValueStorage Storage = ValueStorage::None;
};

ValueFormat ValueFormatOf(const SetupControlRecord& control) {
  using enum ControlClassCode;
  switch (control.Type) {
    case CONTROL_TYPE_TEXT:
      return {
          TextLabel,
          FormIdOf(control) == kDenseReportFormId ? LayoutId::DenseTextValue : LayoutId::TextValue,
          ValueKind::String};
    case CONTROL_TYPE_DATE: return {DateEditor, LayoutId::DateValue, ValueKind::Date};
    case CONTROL_TYPE_TIME: return {TimeEditor, LayoutId::TimeValue, ValueKind::Time};
    case CONTROL_TYPE_ONE_OF:
      return {DropDownList, LayoutId::DropDown, ValueKind::OneOf, ValueStorage::OptionList};
    case CONTROL_TYPE_CHECKBOX: return {ToggleSwitch, LayoutId::Checkbox, ValueKind::Boolean};
    case CONTROL_TYPE_NUMERIC:
      return {EditBox, LayoutId::EditField, NumericKindOf(control), NumericStorageOf(control)};
    case CONTROL_TYPE_STRING:
      return {EditBox, LayoutId::EditField, ValueKind::String, ValueStorage::String};
    default: return {};
  }
}

ScreenRecord ValueNode(RowQuestion& question, const ValueFormat& format) {
  SetupControlRecord& control = *question.Control;
  return PartOf(question, format.Class, format.Layout)
      .WithType(GuiItemType::QuestionValue)
      .Showing(format.Kind, [&control] { return QuestionValueText(control); })
      .Accepting(format.Storage, [&control] { return QuestionValueRecord(control); })
      .TakesFocus(control.Type != CONTROL_TYPE_TEXT)
      .OnValue([&control](const ControlEventValue& value) { OnQuestionValue(control, value); })
      .OnCancel(RefreshCurrentScreen);
}

ScreenRecord IndicatorNode(RowQuestion& question, uint16_t prompt, uint8_t level, LayoutId layout) {
  return PartOf(question, ControlClassCode::ImageLabel, layout)
      .WithType(GuiItemType::RowIndicator)
      .Showing(ValueKind::String,
               [=] { return ControlData(BuildRowIndicatorText(prompt, level)); });
}

// Narrows the row's prompt and puts the live readings that the board has for it in the gap.
void AddRowIndicators(ScreenRecord& row, RowQuestion& question) {
  const SetupControlRecord& control = *question.Control;
  if (FormIdOf(control) != kTuningFormId) return;
  if (control.Type != CONTROL_TYPE_ONE_OF && control.Type != CONTROL_TYPE_STRING) return;
  const uint16_t prompt = ToUnderlying(GetQuestionPromptToken(control.Opcode));
  uint8_t level = 0;
  if (!CheckRowIndicator(prompt, level)) return;

  row.Node().Children.back()->Layout =
      LayoutId::FirstLevelPrompt + std::min(level, kFirstSingleIndicatorLevel);
  if (level >= kFirstSingleIndicatorLevel) {
    const bool isVoltage = level == kVoltageIndicatorLevel;
    row.Add(IndicatorNode(question, prompt, level,
                          isVoltage ? LayoutId::VoltageIndicator : LayoutId::WideIndicator));
    return;
  }
  for (uint8_t channel = 0; channel <= level; ++channel) {
    row.Add(IndicatorNode(question, prompt, channel, LayoutId::Indicator));
  }
}

void FillRow(ScreenRecord& row, RowQuestion& question) {
  const SetupControlRecord& control = *question.Control;
  if (control.Type == CONTROL_TYPE_TEXT && PromptOf(question) == kSeparatorText) {
    row.Add(PartOf(question, ControlClassCode::GlowSeparator, LayoutId::RowSeparator));
    return;
  }
  if (IsCommand(control) && !IsSubtitle(control)) {
    // It looks a part of the link, so a click on it leads where the link does. The keys have the
    // link itself.
    row.Add(PartOf(question, ControlClassCode::CrossFadeButton, LayoutId::SubmenuArrow)
                .OnSelect(ActivationOf(question)));
  }
  row.Add(PromptNode(question));
  AddRowIndicators(row, question);
  const ValueFormat format = ValueFormatOf(control);
  if (format.Class != ControlClassCode::None && !IsSubtitle(control)) {
    row.Add(ValueNode(question, format));
  }
}

}  // namespace

void BuildQuestionRowNodes(GuiNodeRecord& holder, std::unique_ptr<RowQuestion> owned) {
  RowQuestion& question = *owned;
  if (!HasRow(*question.Control)) return;
  ScheduleTimedRefresh(question, FormIdOf(*question.Control));

  ScreenRecord row = PartOf(question, ControlClassCode::Box, RowLayoutOf(*question.Control))
                         .WithType(GuiItemType::QuestionRow)
                         .OnNotify([&question](const ControlEventValue& leaving) {
                           const bool entered = std::holds_alternative<std::monostate>(leaving);
                           OnQuestionRowFocus(entered ? &question : nullptr);
                         });
  row.Node().Attachment = std::move(owned);
  FillRow(row, question);
  AppendChildNode(holder, std::move(row));
}

}  // namespace qorv
