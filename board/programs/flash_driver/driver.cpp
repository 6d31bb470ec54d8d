// The copy of the flash driver that firmware images carry.

#include "board/flash/flash_driver.h"
#include "platform/efi/types.h"

namespace qorv::board {
namespace {

// The image generator finds the label by this text and overwrites it.
FirmwareLabel gImageLabel{.Model = "@QORV FIRMWARE LABEL@"};

}  // namespace

extern "C" Status FlashDriverMain(efi::Handle image) {
  return StartFlashDriver(image, gImageLabel);
}

}  // namespace qorv::board
