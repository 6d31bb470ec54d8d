#pragma once

#include "platform/status.h"

namespace qorv {

// Tell the user when `status`, of loading or starting an image, means that secure boot refused it.
void ShowSecureBootViolation(Status status);
// Also for AccessDenied; the screen under the box comes back.
void ShowSecureBootViolationEx(Status status);

}  // namespace qorv
