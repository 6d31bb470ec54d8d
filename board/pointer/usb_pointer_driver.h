// The driver that the firmware gives USB mice and tablets to, as they come and go.
#pragma once

#include <cstdint>

#include "board/pointer/usb_pointer.h"

namespace qorv::board {

struct UsbPointerCounts {
  uint32_t Relative = 0;
  uint32_t Absolute = 0;
};

// Installs the driver and offers it the devices that are present. `onUnplugged` is called after a
// device has gone, whose buttons will never be released.
Status StartUsbPointerDriver(efi::Handle image, UsbPointer::ReportHandler onReport,
                             void (*onUnplugged)());

UsbPointerCounts CountUsbPointers();
void RecoverUsbPointers();

}  // namespace qorv::board
