#pragma once

namespace qorv {

// The text-mode list of gBootMenuItems; the choice goes to gBootMenuSelection.
// The default of HOOK_SHOW_BOOT_MENU.
void ShowBbsPopupMenu();

// Shortens the names of gBootMenuItems to what the popup has room for.
void TruncateBootMenuNames();

}  // namespace qorv
