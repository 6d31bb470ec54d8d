#include "engine/textui/ui_option_controls.h"

#include <algorithm>

#include "engine/boot/legacy_order.h"
#include "engine/boot/option_family.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/text.h"

namespace qorv {

namespace {

bool IsOptionOrder(VariableId variable) {
  return variable == VariableIndex::BootOrder || variable == VariableIndex::DriverOrder;
}

bool IsOrder(VariableId variable) {
  return IsOptionOrder(variable) || variable == VariableIndex::LegacyDevOrder;
}

std::optional<uint16_t> StepOptionOrderValue(VariableId variable, size_t offset, OrderStep step) {
  const OptionFamily& family = variable == VariableIndex::BootOrder ? gBootFamily : gDriverFamily;
  const ByteSpan cached = VariableCache.Bytes(variable);
  std::vector<uint16_t> order(std::min(cached.size() / sizeof(uint16_t), family.Options.size()));
  for (size_t place = 0; place < order.size(); ++place)
    order[place] = GetVariableValue<uint16_t>(variable, place * sizeof(uint16_t));
  const size_t place = offset / sizeof(uint16_t);
  if (place >= order.size()) return std::nullopt;
  return StepOrderPlace(order, place, step, family.Placeholder);
}

}  // namespace

std::u16string UiPopupSelControl::OptionText(size_t index) const {
  if (index >= options_.Options.size()) return {};
  return std::u16string(TrimTrailingBlanks(HiiText(options_.Handle, options_.Options[index].Text)));
}

std::u16string UiPopupSelControl::ValueText() const { return u'[' + OptionText(selected_) + u']'; }

std::optional<size_t> UiPopupSelControl::FindOption(std::optional<uint64_t> value) const {
  for (size_t index = 0; index < options_.Options.size(); ++index) {
    if (options_.Options[index].Value == value) return index;
  }
  return std::nullopt;
}

void UiPopupSelControl::SelectCurrentOption() {
  options_ = GetControlOptions(record_);
  const std::vector<ControlOption>& options = options_.Options;
  const std::optional<uint64_t> value = ReadNumber();
  const std::optional<size_t> match = FindOption(value);
  selected_ = match.value_or(0);
  if (match || !value || options.empty() || IsOptionOrder(record_.VariableIndex)) return;

  const bool hasDefault = record_.ValueWidth != 0;
  const size_t smallest =
      std::ranges::min_element(options, {}, &ControlOption::Value) - options.begin();
  selected_ = FindOption(hasDefault ? ReadNumber(ValueSource::StandardDefaults) : std::nullopt)
                  .value_or(smallest);
  IgnoreStatus(SetVariableBytes(record_.VariableIndex, GetQuestionVarOffset(record_.Opcode),
                                StoredBytesOf(options[selected_].Value)));
}

size_t UiPopupSelControl::CountRows() {
  options_ = GetControlOptions(record_);
  selected_ = FindOption(ReadNumber()).value_or(0);
  return std::max(PromptRows(), ValueRows(ValueText()));
}

Status UiPopupSelControl::Draw() { return popup_ ? popup_->Draw() : UiFormControl::Draw(); }

Status UiPopupSelControl::DrawContent() {
  SelectCurrentOption();
  DrawPrompt(PromptAttribute());
  DrawValue(ValueText(), ValueAttribute());
  return Status::Success;
}

Status UiPopupSelControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return RefreshOnTimer();
  if (IsReadOnly() || !focused_) return Status::Unsupported;
  if (!popup_) return HandlePopupSelKey(CodeOf(action));
  // An open list keeps every key, or the page beneath it could be left.
  IgnoreStatus(HandlePopupAction(action));
  return Status::Success;
}

Status UiPopupSelControl::HandlePopupSelKey(SetupActionCode code) {
  if (code != SETUP_ACTION_ENTER && code != SETUP_ACTION_PLUS && code != SETUP_ACTION_MINUS)
    return Status::Unsupported;
  SelectCurrentOption();
  const size_t count = options_.Options.size();
  if (count == 0) return Status::Unsupported;
  if (code == SETUP_ACTION_ENTER) return OpenPopup();
  if (IsOrder(record_.VariableIndex)) {
    StepPopupSelOption(code == SETUP_ACTION_PLUS ? OrderStep::TowardsFront
                                                 : OrderStep::TowardsBack);
  } else {
    WritePopupSelValue((selected_ + (code == SETUP_ACTION_PLUS ? 1 : count - 1)) % count);
  }
  return Status::Success;
}

Status UiPopupSelControl::OpenPopup() {
  auto popup = std::make_unique<UiPopupList>();
  RETURN_IF_ERROR(popup->Initialize(record_));
  popup->SetTitle(Prompt());
  popup->SetCallback([this](const UiReport* choice) {
    popupState_ = choice ? PopupState::Chosen : PopupState::Cancelled;
  });
  popup_ = std::move(popup);
  popupState_ = PopupState::Open;
  ListOptions();
  return popup_->Draw();
}

void UiPopupSelControl::ListOptions() {
  std::vector<StringId> texts;
  texts.reserve(options_.Options.size());
  for (const ControlOption& option : options_.Options) texts.push_back(option.Text);
  popup_->SetOptions(options_.Handle, texts);
  popup_->Select(selected_);
}

Status UiPopupSelControl::HandlePopupAction(UiActionRecord& action) {
  const Status status = popup_->HandleAction(action);
  if (popupState_ == PopupState::Open) return status;
  // The list goes first, since the driver may show a message of its own.
  const size_t choice = std::exchange(popup_, nullptr)->Selected();
  if (popupState_ == PopupState::Chosen && choice != selected_) WritePopupSelValue(choice);
  return status;
}

void UiPopupSelControl::WritePopupSelValue(size_t option) {
  IgnoreStatus(CommitValue(StoredBytesOf(options_.Options[option].Value)));
}

// Writing a neighbour's value into a place of an order exchanges the two.
void UiPopupSelControl::StepPopupSelOption(OrderStep step) {
  const VariableId variable = record_.VariableIndex;
  const uint16_t offset = GetQuestionVarOffset(record_.Opcode);
  const std::optional<uint16_t> value = IsOptionOrder(variable)
                                            ? StepOptionOrderValue(variable, offset, step)
                                            : StepLegacyDevOrderValue(offset, step);
  if (value) ReportValue(StoredBytesOf(*value));
}

}  // namespace qorv
