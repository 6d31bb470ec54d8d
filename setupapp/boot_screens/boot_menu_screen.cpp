#include "engine/boot/boot_menu.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/dialogs/selection_popup.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/launch.h"

namespace qorv {
namespace {

void ShowBootDevicePopup() {
  SelectionMenuRecord menu{SetupText(StringId::SelectBootDevice),
                           SetupText(StringId::BootMenuHelp)};
  std::vector<uint16_t> itemOfRow;
  for (const BootMenuListItem& item : gBootMenuItems) {
    if (!item.Name ||
        IsBootMenuItemDisabled(item.Item, ItemOrder::TableOrder, DisabledBy::Attribute))
      continue;
    menu.Rows.push_back(*item.Name);
    itemOfRow.push_back(static_cast<uint16_t>(item.Item));
  }
  menu.Rows.push_back(SetupText(StringId::EnterSetup));

  gBootMenuSelection = 0;
  ShowAsCurrentPage(gBlankScreenNode);
  const auto row = RunSelectionPopup(menu);
  if (!row) {
    CallHook(HOOK_PROCEED_TO_BOOT);
  } else if (*row == itemOfRow.size()) {
    gEnterSetupRequest = true;
  } else {
    gBootMenuSelection = itemOfRow[*row];
  }
}

}  // namespace

void RunBootMenuScreen() {
  IgnoreStatus(PrepareBootMenu());
  ShowBootDevicePopup();
  PaintNow();  // What is booted finds an empty screen.
  IgnoreStatus(LaunchFromSetup([] {
    CallHook<BootSelectedMenuItem>(HOOK_BOOT_MENU_SELECTION);
    return Status::Success;
  }));
}

}  // namespace qorv
