#pragma once

#include "platform/bytes.h"

namespace qorv {

// Whether the file is a capsule that the holder of the update key has signed. The signature lies
// between the header and the image, filled up with zeros, and covers every other byte of the file.
bool IsSignedCapsule(ByteSpan file);

}  // namespace qorv
