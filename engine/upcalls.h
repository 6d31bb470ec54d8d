#pragma once

#include <span>

#include "platform/efi/system_table.h"
#include "platform/protocols/post_manager.h"
#include "platform/status.h"

namespace qorv {

// What the engine needs of the layers above it.

// Defined by the setup application.

// Runs the graphical setup, or the boot menu, once. NotFound without a display or a pointer.
Status RunGraphicalSetup(efi::Handle image, efi::SystemTable* systemTable);
// Selects the display mode that the graphical setup is laid out for.
void SetGuiDisplayMode();

struct SetupHotKeyEntry {
  PostKey Key;
  void (*Handler)();
  bool Flag = false;
};
extern const std::span<const SetupHotKeyEntry> SetupHotKeyTable;

// Runs the entry of the ExitPageActionTable that has this id.
void RunExitPageAction(uint16_t id);

}  // namespace qorv
