// The boot menu, and the front page's Boot and BBS Menu popups.
#pragma once

#include "platform/status.h"
#include "setupapp/model/node.h"

namespace qorv {

extern GuiNodeRecord* gBootPopup;
extern GuiNodeRecord* gBbsMenuPopup;

// Offers the boot devices and boots the chosen one. Returns when setup is to be entered instead.
void RunBootMenuScreen();

// At the start of a run: has the engine check the setup password and list the boot-menu items.
void PrepareBootScreens();

// Each builds its popup from the boot options as they are now, and shows it.
void ShowBootPopupButton();
void ShowBbsMenuButton();

// Stores the order into which the user has dragged the Boot popup's entries, in NVRAM and in the
// variable cache. Succeeds when nothing was dragged.
Status SaveBootPopupOrder();

}  // namespace qorv
