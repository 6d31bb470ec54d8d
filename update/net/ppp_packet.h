// The packets of PPP's control protocols, and their options.
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_writer.h"
#include "platform/pppoe_frame.h"

namespace qorv {

inline constexpr size_t kPppHeaderSize = 4;
inline constexpr size_t kLongestPppData = kPppoeMru - kPppHeaderSize;

struct PppPacket {
  uint8_t Code;
  uint8_t Identifier;
  ByteSpan Data;
  ByteSpan Whole;
};

// Nothing when its length field does not fit the bytes, or a frame.
std::optional<PppPacket> ParsePppPacket(ByteSpan bytes);

// Data that would not fit a frame is cut, as a rejected packet is to be.
std::vector<uint8_t> BuildPppPacket(uint8_t code, uint8_t identifier, ByteSpan data);

struct PppOption {
  uint8_t Type;
  ByteSpan Value;
};
using PppOptions = std::vector<PppOption>;

// Nothing unless the options fill the data exactly.
std::optional<PppOptions> ParsePppOptions(ByteSpan data);

// Leaves out an option that the packet has no room for.
void AddPppOption(ByteWriter& options, uint8_t type, ByteSpan value);

// Counts through all connections: 1 is the first, and 0 follows 255.
uint8_t PPP_Next_Identifier();

}  // namespace qorv
