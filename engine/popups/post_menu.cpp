#include "engine/popups/post_menu.h"

#include <algorithm>

#include "engine/popups/ui_input_source.h"
#include "engine/popups/ui_popup_list.h"
#include "engine/post/post_state.h"
#include "engine/strings/hii_strings.h"

namespace qorv {
namespace {

class PostMenu : public UiPopupList {
 public:
  PostMenu(UiPopupListDescriptor texts, std::span<UiPopupListItem> items, uint16_t& choice)
      : texts_(std::move(texts)), callerItems_(items), choice_(choice) {
    SetCallback([this](const UiReport* report) {
      report != nullptr ? InvokePostMenuItem(report->Index) : End(Status::Aborted);
    });
    ResyncPostMenuItems();
  }

  // None while the menu is open.
  std::optional<Status> Result() const { return result_; }

  Status HandleAction(UiActionRecord& action) override {
    if (IsDismissingClick(action)) {
      End(Status::Aborted);
    } else if (action.Type == UI_ACTION_KEY && !EndsByHotKey(action.Key)) {
      IgnoreStatus(UiPopupList::HandleAction(action));
      if (!result_) choice_ = callerIndexes_[Selected()];
    }
    return Status::Success;
  }

 private:
  void End(Status status) { result_ = status; }

  bool IsDismissingClick(const UiActionRecord& action) const {
    return gBootFlowState == BOOT_FLOW_STATE_IN_SETUP && action.Type == UI_ACTION_CLICK &&
           !Contains(action.Click) &&
           (action.Code() == SETUP_ACTION_ESCAPE || action.Code() == SETUP_ACTION_CLICK);
  }

  bool EndsByHotKey(const SetupKeyRecord& key) {
    const auto item = std::ranges::find_if(callerItems_, [&](const UiPopupListItem& candidate) {
      return candidate.State == MenuItemState::HotKeyOnly && KeyMatches(key, candidate.HotKey);
    });
    if (item == callerItems_.end()) return false;
    choice_ = static_cast<uint16_t>(item - callerItems_.begin());
    End(Status::Aborted);
    return true;
  }

  void InvokePostMenuItem(uint16_t index) {
    const uint16_t selected = choice_;
    choice_ = callerIndexes_[index];
    const UiPopupListItem item = callerItems_[choice_];
    if (item.Callback == nullptr) return End(Status::Success);

    uint16_t chosen = choice_;
    item.Callback(item.Context, this, &chosen);
    if (!item.IsShown()) choice_ = selected;
    ResyncPostMenuItems();
  }

  // Lists the caller's items as they now stand, those that are shown first.
  void ResyncPostMenuItems() {
    UiPopupListDescriptor descriptor = texts_;
    callerIndexes_.clear();
    for (const bool shown : {true, false}) {
      for (size_t i = 0; i < callerItems_.size(); ++i) {
        UiPopupListItem& item = callerItems_[i];
        if (item.Text == UiPopupListItem::kOmitted) item.State = MenuItemState::Hidden;
        if (item.IsShown() != shown) continue;
        descriptor.Items.push_back(item);
        callerIndexes_.push_back(static_cast<uint16_t>(i));
      }
    }
    if (descriptor.Items.empty() || !descriptor.Items.front().IsShown())
      return End(Status::Unsupported);

    SetItems(std::move(descriptor));
    Select(
        static_cast<size_t>(std::ranges::find(callerIndexes_, choice_) - callerIndexes_.begin()));
    choice_ = callerIndexes_[Selected()];
  }

  UiPopupListDescriptor texts_;
  std::span<UiPopupListItem> callerItems_;
  // For each entry of the list.
  std::vector<uint16_t> callerIndexes_;
  uint16_t& choice_;
  std::optional<Status> result_;
};

}  // namespace

Status RunTextPostMenu(efi::HiiHandle strings, StringId title, StringId help,
                       UiPopupListItem* items, uint16_t count, uint16_t* choice) {
  if (items == nullptr || choice == nullptr) return Status::InvalidParameter;
  if (*choice >= count || items[*choice].State != MenuItemState::Normal) *choice = 0;

  PostMenu menu({strings != nullptr ? strings : gSetupHiiHandle, title, help}, {items, count},
                *choice);
  const Status status = RunPopup(menu, [&] { return menu.Result().has_value(); });
  return menu.Result().value_or(status);
}

}  // namespace qorv
