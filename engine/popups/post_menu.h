#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

// The text-mode menu. `*choice` follows the selection, as an index into `items`, which callbacks
// may change while the menu is open. Unsupported when no item is shown; Aborted for Esc and for the
// key of a HotKeyOnly item, which is then the choice.
Status RunTextPostMenu(efi::HiiHandle strings, StringId title, StringId help,
                       UiPopupListItem* items, uint16_t count, uint16_t* choice);

}  // namespace qorv
