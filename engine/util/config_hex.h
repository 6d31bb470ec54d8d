#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/status.h"

// The hexadecimal forms of HII configuration strings.

namespace qorv {

struct HexConversion {
  Status Result;  // BufferTooSmall leaves the buffer alone
  size_t Size;    // the bytes that the digits need
  size_t Digits;  // the digits at the start of the text
};

// Reads the digits as one number and stores it little-endian: "1234" gives 34 12.
HexConversion HexStringToBufferReversed(MutableByteSpan buffer, std::u16string_view text);

// Reads four digits for each UTF-16 character: "0041" gives 41 00. A last group that is short
// counts as a smaller number.
HexConversion HexStringToBuffer(MutableByteSpan buffer, std::u16string_view text);

// A little-endian number, most significant byte first, in upper case.
std::u16string BufferToHexStringReversed(ByteSpan bytes);

// A VALUE: a number when it is up to eight bytes wide, otherwise a UTF-16 text.
std::u16string ValueToConfigHexString(ByteSpan value);

// A NAME: four lower-case digits for each character.
std::u16string NameToConfigHexString(std::u16string_view name);

// A GUID or PATH: the bytes in memory order, in lower case.
std::u16string BufferToConfigHexString(ByteSpan bytes);

}  // namespace qorv
