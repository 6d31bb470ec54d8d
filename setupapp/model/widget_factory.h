#pragma once

#include "setupapp/model/node.h"

namespace qorv {

// Makes the control of the node's class in `parent` and stores it, with its element, in the node.
// An unknown class makes nothing.
void CreateControlForNode(GuiNodeRecord& node, CElement& parent);

}  // namespace qorv
