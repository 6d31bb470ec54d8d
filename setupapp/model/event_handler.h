#pragma once

#include "setupapp/model/node.h"

namespace qorv {

// The one handler of every selectable control. It passes each event to the matching handler of
// the item (see ItemHandlers), and keys that nobody wants to the hot keys.
bool HandleControlEvent(GuiItemRecord* item, ControlEventCode code, const ControlEventValue& value);

// Frees a detached tree as soon as none of its handlers can be running any more.
void FreeAfterEvent(NodePtr tree);

// False while a date or time editor is open, whose row must not be refreshed under it.
extern bool gPageClockRunning;

}  // namespace qorv
