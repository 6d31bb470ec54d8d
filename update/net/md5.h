#pragma once

#include <array>
#include <initializer_list>

#include "platform/bytes.h"

namespace qorv {

using Md5Digest = std::array<uint8_t, 16>;

// The MD5 digest (RFC 1321) of the pieces, one after another. It leaves no copy of them behind.
// MD5 is broken, and here only because CHAP prescribes it.
Md5Digest CHAP_MD5(std::initializer_list<ByteSpan> pieces);

}  // namespace qorv
