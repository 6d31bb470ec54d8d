// The flash driver, which is resident in the board and travels in every firmware image.
#pragma once

#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv::board {

// Terminated texts. tools/qorv/bios_image.py stamps them into an image's copy of the driver.
struct FirmwareLabel {
  char Model[32];
  char Version1[8];
  char Version2[8];
  char Date[16];
};

// Installs the LumoFlashProtocol. It accepts an image that is whole and as large as the chip, when
// the label names this board, and puts the old contents back when a block cannot be written.
// The label must stay in memory.
Status InstallFlashDriver(const FirmwareLabel& label);

// The same for the copy that an image brings, which takes all back when it is unloaded.
Status StartFlashDriver(efi::Handle image, const FirmwareLabel& label);

// The running firmware's own, which only has to name the model.
Status InstallResidentFlashDriver();

}  // namespace qorv::board
