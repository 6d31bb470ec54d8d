// The start screen with its five large buttons.
#pragma once

#include "platform/status.h"
#include "setupapp/model/node.h"

namespace qorv {

extern GuiNodeRecord* gFrontPage;

void BuildFrontPage();

// Stores the order of the buttons. Succeeds when there is nothing to store.
Status SaveFrontPageLayout();

}  // namespace qorv
