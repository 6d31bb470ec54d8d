#pragma once

#include <optional>
#include <span>

#include "platform/protocols/post_manager.h"
#include "setupapp/model/screen_record.h"

namespace qorv {

struct SelectionMenuRecord {
  std::u16string Title;
  std::u16string Help;
  RowTexts Rows;
};

// Waits for a row to be activated, or for Ok on the highlighted one. Nothing when it is cancelled.
std::optional<size_t> RunSelectionPopup(const SelectionMenuRecord& menu);

// Offers the usable ones of the items, whose texts are in `strings` (null: the program's own), and
// stores the index of the chosen item. Unsupported, with a choice of 0, when none is chosen.
Status ShowSelectionMenu(efi::HiiHandle strings, StringId title, StringId help,
                         std::span<UiPopupListItem> items, uint16_t& choice);

}  // namespace qorv
