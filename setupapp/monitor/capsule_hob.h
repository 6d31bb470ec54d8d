// The firmware image that the platform has left in memory for an update at boot time.
#pragma once

#include "platform/bytes.h"

namespace qorv {

// The first such capsule that the hand-off blocks name, from its header on. Empty without one.
ByteSpan GetCapsuleImageFromHob();

// The same within the memory of one capsule block, which may begin with a wrapper.
ByteSpan FindFirmwareCapsule(ByteSpan memory);

}  // namespace qorv
