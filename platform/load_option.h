// Load options, the values of the Boot#### and Driver#### variables, and the orders that list them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/load_option.h"
#include "platform/variable.h"

namespace qorv {

// The spans point into the bytes that were parsed.
struct LoadOption {
  uint32_t Attributes;
  std::u16string Description;
  ByteSpan DevicePaths;  // the first leads to the image; more may follow its end node
  ByteSpan OptionalData;

  ByteSpan FirstDevicePath() const;
};

std::optional<LoadOption> ParseLoadOption(ByteSpan bytes);
std::vector<uint8_t> SerializeLoadOption(const LoadOption& option);

// "Boot" and 0x1A give "Boot001A".
std::u16string NumberedName(std::u16string_view prefix, uint16_t number);

// The reverse, for a variable under the global GUID whose name may be in either case.
std::optional<uint16_t> NumberOfVariable(const ListedVariable& variable,
                                         std::u16string_view prefix);

// False when there is no such variable.
Buffer ReadNumberedVariable(std::u16string_view prefix, uint16_t number);
// An empty value deletes it.
Status WriteNumberedVariable(std::u16string_view prefix, uint16_t number, ByteSpan value);

// An odd last byte is dropped.
std::vector<uint16_t> ParseOrder(ByteSpan bytes);

}  // namespace qorv
