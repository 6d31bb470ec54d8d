#pragma once

#include "platform/status.h"

namespace qorv {

// Tell the user when `status`, of loading or starting an image, means that secure boot refused it.
void ShowSecureBootViolation(Status status);
// Also for AccessDenied, and for use while setup runs.
void ShowSecureBootViolationEx(Status status);

}  // namespace qorv
