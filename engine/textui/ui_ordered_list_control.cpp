#include <algorithm>

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/textui/ui_option_controls.h"
#include "forms/ifr/opcodes.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "generated/setup_layout.h"

namespace qorv {

size_t UiOrderedListControl::ItemWidth() const {
  const auto item = GetOrderedListItemType(record_);
  return item ? std::min<size_t>(item->Width, sizeof(uint64_t)) : 0;
}

// Entries that the stored value does not name stay behind those that it does.
void UiOrderedListControl::ArrangeOrderedListEntries() {
  options_ = GetControlOptions(record_);
  const size_t width = ItemWidth();
  std::vector<uint8_t> stored(GetStorageWidth(record_));
  if (width == 0 ||
      Failed(GetVariableBytes(record_.VariableIndex, GetQuestionVarOffset(record_.Opcode), stored)))
    return;
  auto place = options_.Options.begin();
  for (ByteSpan rest = stored; rest.size() >= width; rest = rest.subspan(width)) {
    const auto entry = std::ranges::find(place, options_.Options.end(), NumberFrom(rest, width),
                                         &ControlOption::Value);
    if (entry != options_.Options.end()) std::iter_swap(place++, entry);
  }
}

size_t UiOrderedListControl::CountRows() {
  return std::max(PromptRows(), GetControlOptions(record_).Options.size());
}

Status UiOrderedListControl::DrawContent() {
  constexpr size_t kBrackets = 2;
  ArrangeOrderedListEntries();
  DrawPrompt(PromptAttribute());
  const size_t room = Less(ValueWidth(), column_ + kBrackets);
  for (size_t index = 0; index < std::min(options_.Options.size(), height_); ++index) {
    WriteScreenText(ValueColumn(), row_ + index,
                    u'[' + Abbreviate(OptionText(index), room, Less(room, kBrackets)) + u']',
                    ValueAttribute());
  }
  return Status::Success;
}

Status UiOrderedListControl::HandlePopupSelKey(SetupActionCode code) {
  if (code != SETUP_ACTION_ENTER) return Status::Unsupported;
  ArrangeOrderedListEntries();
  if (options_.Options.empty()) return Status::Unsupported;
  dragging_ = false;
  return OpenPopup();
}

Status UiOrderedListControl::HandlePopupAction(UiActionRecord& action) {
  const Status status = popup_->HandleAction(action);
  selected_ = popup_->Selected();
  if (popupState_ != PopupState::Open) {
    popup_.reset();
    WriteOrderedListValue();
    return status;
  }
  const SetupActionCode code = action.Type == UI_ACTION_CLICK ? FollowDrag(action) : action.Code();
  if (code != SETUP_ACTION_PLUS && code != SETUP_ACTION_MINUS) return status;
  MoveOrderedListEntry(code == SETUP_ACTION_PLUS ? OrderStep::TowardsFront
                                                 : OrderStep::TowardsBack);
  return popup_->Draw();
}

SetupActionCode UiOrderedListControl::FollowDrag(const UiActionRecord& action) {
  if (!popup_->Contains(action.Click)) return SETUP_ACTION_NONE;
  const size_t row = popup_->SelectedRow();
  dragging_ = action.Code() == SETUP_ACTION_BUTTON_DOWN && (dragging_ || action.Click.Row == row);
  if (!dragging_ || action.Click.Row == row) return SETUP_ACTION_NONE;
  return action.Click.Row < row ? SETUP_ACTION_PLUS : SETUP_ACTION_MINUS;
}

void UiOrderedListControl::MoveOrderedListEntry(OrderStep step) {
  const bool up = step == OrderStep::TowardsFront;
  if (up ? selected_ == 0 : selected_ + 1 >= options_.Options.size()) return;
  const size_t from = std::exchange(selected_, up ? selected_ - 1 : selected_ + 1);
  std::swap(options_.Options[from], options_.Options[selected_]);
  ListOptions();
}

void UiOrderedListControl::WriteOrderedListValue() {
  const VariableId variable = record_.VariableIndex;
  const bool isOrder =
      variable == VariableIndex::BootOrder || variable == VariableIndex::LegacyDevOrder;
  const size_t width = isOrder ? sizeof(uint16_t) : ItemWidth();
  std::vector<uint8_t> value;
  for (const ControlOption& entry : options_.Options) {
    const ByteSpan item = BytesOf(entry.Value).first(width);
    value.insert(value.end(), item.begin(), item.end());
  }
  // Exactly the question's places: spare ones are zero, and what follows them is not its own.
  if (!isOrder) value.resize(GetStorageWidth(record_));
  IgnoreStatus(CommitValue(value));
}

}  // namespace qorv
