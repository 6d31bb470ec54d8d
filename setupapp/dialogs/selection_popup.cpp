/*
 * Lets the user pick one row of a list. ShowSelectionMenu turns the protocol's items into row
 * texts, RunSelectionPopup shows them and waits, and the row that comes back is translated into an
 * item index.
 */
#include "setupapp/dialogs/selection_popup.h"

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

enum class Part { List = 21 };

constexpr PopupTextRecord kNothingToSelect = {.Title = StringId::ErrorTitle,
                                              .Message = StringId::NoValidFile};

// Ok is Enter on the list, so that both choose the highlighted row.
void OnSelectionOk() { NodeNamed(*gShownScreen, Part::List).Control->OnKey(SETUP_ACTION_ENTER); }

// The row list keeps a reference to `menu`, so the menu must outlive the screen built from this
// record.
ScreenRecord SelectionPopupTable(const SelectionMenuRecord& menu) {
  return Dialog(440).Holding(DialogTitle(menu.Title),
                             Label(menu.Help, DialogArea(274, 58), style::kNote),
                             RowList([&menu] { return menu.Rows; }, nullptr)
                                 .Styled(DialogArea(334, 274), style::kList)
                                 .Named(Part::List),
                             DialogButton(StringId::Ok, OnSelectionOk, kFirstButtonX, 622),
                             DialogButton(StringId::Cancel, CloseDialog, kLastButtonX, 622));
}

}  // namespace

std::optional<size_t> RunSelectionPopup(const SelectionMenuRecord& menu) {
  // An empty menu brings up a message instead and then looks like a cancelled one to the caller.
  if (menu.Rows.empty()) {
    ShowConfirmPopup(kNothingToSelect, POPUP_SELECTION_INFO);
    return std::nullopt;
  }
  const ScopedScreen popup(SelectionPopupTable(menu));
  return RunModalDialog(*popup);
}

Status ShowSelectionMenu(efi::HiiHandle strings, StringId title, StringId help,
                         std::span<UiPopupListItem> items, uint16_t& choice) {
  const auto textOf = [strings](StringId id) {
    return HiiText(strings ? strings : gSetupHiiHandle, id);
  };
  SelectionMenuRecord menu{textOf(title), textOf(help), {}};
  std::vector<uint16_t> itemOfRow;
  // Omitted items get no row, so row and item numbers drift apart. With item 1 of four left out,
  // itemOfRow is {0, 2, 3}, and row 1 stands for item 2.
  for (size_t index = 0; index < items.size(); ++index) {
    UiPopupListItem& item = items[index];
    // Writes to the caller's own array, where the item stays hidden after the call.
    if (item.Text == UiPopupListItem::kOmitted) item.State = MenuItemState::Hidden;
    if (!item.IsShown()) continue;
    menu.Rows.push_back(textOf(item.Text));
    itemOfRow.push_back(static_cast<uint16_t>(index));
  }

  const auto row = RunSelectionPopup(menu);
  // 0 is also the index of the first item, so only the status tells a choice from a cancel.
  choice = row ? itemOfRow[*row] : 0;
  return row ? Status::Success : Status::Unsupported;
}

}  // namespace qorv
