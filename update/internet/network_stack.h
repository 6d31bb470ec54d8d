#pragma once

namespace qorv {

// True when the platform's network stack is on. Otherwise it offers to switch it on, which ends in
// a reset, and is false when the user declines or has been told of a failure.
bool EnableNetworkStackAndReset();

}  // namespace qorv
