// The boot menu, and the front page's Boot and BBS Menu popups.
#pragma once

#include "platform/status.h"
#include "setupapp/model/node.h"

namespace qorv {

extern GuiNodeRecord* gBootPopup;
extern GuiNodeRecord* gBbsMenuPopup;

// Offers the boot devices and boots the chosen one. Returns when setup is to be entered instead.
void RunBootMenuScreen();

void BuildBootPopup();
void BuildBbsMenuPopup();

// Stores the order into which the user has dragged the Boot popup's entries, in NVRAM and in the
// variable cache. Succeeds when nothing was dragged.
Status SaveBootPopupOrder();

}  // namespace qorv
