// The start screen with its five large buttons.
#pragma once

#include "platform/status.h"
#include "setupapp/model/screen_record.h"

namespace qorv {

extern GuiNodeRecord* gFrontPage;

void BuildFrontPage();

// A root with the front page's art, for the screens that open from it.
ScreenRecord FrontPageBackdrop();

// True when the buttons are not in the order that is stored.
bool HasFrontPageLayoutChanged();

// Stores the order of the buttons. Succeeds when there is nothing to store.
Status SaveFrontPageLayout();

}  // namespace qorv
