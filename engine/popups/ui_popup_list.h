#pragma once

#include <span>
#include <vector>

#include "engine/popups/ui_caption.h"

namespace qorv {

struct UiPopupListDescriptor {
  efi::HiiHandle Strings;
  StringId Title;  // 0 for none
  StringId Help;   // 0 for none
  // Those that are not shown stand at the end.
  std::vector<UiPopupListItem> Items;
};

// A box from which the user picks an entry. Enter, or an item's hot key, reports the entry's index;
// Esc reports that it was cancelled.
class UiPopupList : public UiCaption {
 public:
  ~UiPopupList() override { Hide(); }

  // Lists the options of a question.
  Status Initialize(const SetupControlRecord& record) override;
  // Lists other texts in place of those options, such as an ordered list's in their present order.
  void SetOptions(efi::HiiHandle strings, std::span<const StringId> options);
  // Lists the items of a menu.
  void SetItems(UiPopupListDescriptor descriptor);

  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;

  size_t Selected() const { return selected_; }
  // On the screen, as of the last Draw.
  size_t SelectedRow() const { return row_ + 1 + selected_ - firstVisible_; }
  // An entry that cannot be selected passes the selection on to the next one that can.
  void Select(size_t index);
  std::span<const UiPopupListItem> Items() const { return items_; }

 private:
  enum class Step { Back, Forward };

  void FitToScreen();
  size_t VisibleCount() const { return height_ - 2; }
  bool HasScrollBar() const { return shown_ > VisibleCount(); }
  bool IsSelectable(size_t index) const;
  void MoveSelection(Step step);
  Status ChooseByHotKey(const SetupKeyRecord& key);
  void DrawEntry(size_t index) const;
  void DrawScrollBar() const;

  efi::HiiHandle strings_ = nullptr;
  std::vector<UiPopupListItem> items_;
  bool isMenu_ = false;
  size_t shown_ = 0;
  size_t selected_ = 0;
  size_t firstVisible_ = 0;
};

}  // namespace qorv
