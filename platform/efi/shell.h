#pragma once

#include "platform/guid.h"

namespace qorv::efi {

// A shell announces itself by installing one of these.
inline constexpr Guid kShellInterfaceProtocol = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
inline constexpr Guid kShellProtocol = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;

}  // namespace qorv::efi
