// The card that points to the FAQ: under the pointer it is a preview, a click keeps it open.
#pragma once

#include "setupapp/model/screen_record.h"

namespace qorv {

// The hidden card, for the main screen's table.
ScreenRecord FaqPreview();
void PreviewFaqPopup(bool shown);

void OpenFaqPopup();

}  // namespace qorv
