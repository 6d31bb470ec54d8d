#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The pieces of a device file's name.

namespace qorv {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Removes the text up to the first colon, and the colon, and returns that text.
std::string_view TakeField(std::string_view& text);

// Nothing unless the field is a hexadecimal number of 64 bits, with or without "0x". Empty is 0.
std::optional<uint64_t> ParseHexField(std::string_view field);

// The first run of decimal digits.
std::optional<size_t> FindDeviceIndex(std::string_view device);

// "fs" and digits, and nothing else.
bool IsFileSystemName(std::string_view device);

// Whether the label begins with the name, an underscore in which also stands for a space.
bool MatchesVolumeLabel(std::string_view device, std::u16string_view label);

}  // namespace qorv
