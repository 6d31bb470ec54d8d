// The DNS query for a host's IPv4 address, and its response (RFC 1035).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/network_types.h"

namespace qorv {

inline constexpr size_t kLongestDnsMessage = 512;

// Nothing for a name that DNS cannot express.
std::optional<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view host);

// The first address in a response that answers `query`, which BuildDnsQuery made.
std::optional<efi::Ipv4Address> DNS_ParseResponse(ByteSpan query, ByteSpan response);

}  // namespace qorv
