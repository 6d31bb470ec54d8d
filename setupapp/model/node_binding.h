// Keeps controls in step with their nodes. Code changes what is shown only by marking nodes and
// then calling ApplyNodeStates or ShowScreen.
#pragma once

#include "setupapp/model/node.h"

namespace qorv {

// Makes and binds the controls that the subtree lacks; ApplyNodeStates then fills them. The parent
// must have its control already. Subtrees that are made on demand are left out, unless `node` is
// one.
void CreateNodeControls(GuiNodeRecord& node);
// Takes the subtree's controls off the screen. They report nothing from then on.
void DestroyNodeControls(GuiNodeRecord& node);

// Performs the pending work of every marked node that has a control.
void ApplyNodeStates(GuiNodeRecord& node);

// Asks the sources of the subtree again and marks the nodes whose content has changed.
void MarkNodeTreeForUpdate(GuiNodeRecord& node);
// Marks and applies in one step.
void RefreshNodeTree(GuiNodeRecord& node);

// Enters the focusable controls of the subtree in the focus order.
void RegisterFocusables(GuiNodeRecord& node);

// Takes a node that has a parent, and everything below it, out of its screen and frees it.
void FreeNodeTree(GuiNodeRecord& node);

}  // namespace qorv
