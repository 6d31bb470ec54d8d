#pragma once

#include "platform/bytes.h"

namespace qorv::board {

// When the IPv4 datagram opens a TCP connection, lowers the segment size that it announces to what
// fits datagrams of `mtu` bytes. Any other datagram is left as it is.
void LimitTcpSegmentSize(MutableByteSpan datagram, uint16_t mtu);

}  // namespace qorv::board
