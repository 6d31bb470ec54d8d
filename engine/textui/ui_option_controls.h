#pragma once

#include <memory>

#include "engine/boot/order_places.h"
#include "engine/popups/ui_popup_list.h"
#include "engine/textui/ui_form_control.h"
#include "forms/options.h"

namespace qorv {

// A ONE_OF or a CHECKBOX: Enter opens the list of its options, + and - step through them.
class UiPopupSelControl : public UiFormControl {
 public:
  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;
  bool IsActive() const override { return popup_ != nullptr; }

 protected:
  Status DrawContent() override;
  size_t CountRows() override;
  // For an action while no list is open, and while one is.
  virtual Status HandlePopupSelKey(SetupActionCode code);
  virtual Status HandlePopupAction(UiActionRecord& action);

  Status OpenPopup();
  // Shows the options in the open list as they now stand.
  void ListOptions();
  std::u16string OptionText(size_t index) const;

  enum class PopupState { Open, Chosen, Cancelled };
  std::unique_ptr<UiPopupList> popup_;
  PopupState popupState_ = PopupState::Open;
  ControlOptions options_{};
  size_t selected_ = 0;

 private:
  std::optional<size_t> FindOption(std::optional<uint64_t> value) const;
  // Also repairs a value that is none of the options.
  void SelectCurrentOption();
  std::u16string ValueText() const;
  void WritePopupSelValue(size_t option);
  void StepPopupSelOption(OrderStep step);
};

// One row for each entry. In the open list + and - move the selected entry; closing it stores them.
class UiOrderedListControl : public UiPopupSelControl {
 private:
  Status DrawContent() override;
  size_t CountRows() override;
  Status HandlePopupSelKey(SetupActionCode code) override;
  Status HandlePopupAction(UiActionRecord& action) override;

  size_t ItemWidth() const;
  void ArrangeOrderedListEntries();
  // + or - for a click that drags the selected entry.
  SetupActionCode FollowDrag(const UiActionRecord& action);
  void MoveOrderedListEntry(OrderStep step);
  void WriteOrderedListValue();

  bool dragging_ = false;
};

}  // namespace qorv
