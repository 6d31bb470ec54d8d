#pragma once

#include "platform/guid.h"

namespace qorv {

// Fires every protocol notification that is registered on the GUID, once, and leaves nothing
// installed.
void SignalProtocolGuid(const Guid& guid);

}  // namespace qorv
