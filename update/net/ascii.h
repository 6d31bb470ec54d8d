// Reading the texts that come from the network.
#pragma once

#include <optional>
#include <string_view>

#include "platform/efi/network_types.h"

namespace qorv {

// Without the blanks, tabs and line ends that it begins with.
std::string_view SkipWhiteSpace(std::string_view text);

// Removes the digits that the text begins with. Nothing without any, or above 64 bits.
std::optional<uint64_t> TakeDecimal(std::string_view& text);

// Removes the character when the text begins with it.
bool TakeCharacter(std::string_view& text, char character);

// Four numbers and three dots, which white space may surround.
std::optional<efi::Ipv4Address> AsciiStrToIPv4(std::string_view text);

}  // namespace qorv
