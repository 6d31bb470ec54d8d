#pragma once

#include "platform/bytes.h"
#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv {

// One attempt to load the image at the path. After a failure nothing stays loaded.
Status TryLoadImage(ByteSpan path, efi::Handle& image);

// Loads what a boot option's path stands for: the image that it names, if need be after repairing
// the device, or else the removable-media boot file of the file system that it names.
// A refusal by secure boot is shown to the user.
Status LoadBootImage(ByteSpan optionPath, efi::Handle& image);

}  // namespace qorv
