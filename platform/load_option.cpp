#include "platform/load_option.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/text.h"

namespace qorv {

ByteSpan LoadOption::FirstDevicePath() const { return DevicePathBytes(AsDevicePath(DevicePaths)); }

// Options come from variables that the operating system can write, so no length is trusted.
std::optional<LoadOption> ParseLoadOption(ByteSpan bytes) {
  ByteReader in(bytes);
  const uint32_t attributes = in.Le32();
  const uint16_t pathsSize = in.Le16();
  std::u16string description = in.Utf16String();
  const ByteSpan paths = in.Bytes(pathsSize);
  if (!in.Ok() || !IsValidDevicePath(paths)) return std::nullopt;
  return LoadOption{attributes, std::move(description), paths, in.Rest()};
}

std::vector<uint8_t> SerializeLoadOption(const LoadOption& option) {
  return ByteWriter()
      .Le32(option.Attributes)
      .Le16(static_cast<uint16_t>(option.DevicePaths.size()))
      .Utf16String(option.Description)
      .Bytes(option.DevicePaths)
      .Bytes(option.OptionalData)
      .Take();
}

std::u16string NumberedName(std::u16string_view prefix, uint16_t number) {
  return Format(u"%s%04X", prefix, number);
}

std::optional<uint16_t> NumberOfVariable(const ListedVariable& variable,
                                         std::u16string_view prefix) {
  if (variable.Vendor != efi::kGlobalVariable || variable.Name.size() < prefix.size())
    return std::nullopt;
  uint16_t number = 0;
  for (const char16_t digit : std::u16string_view(variable.Name).substr(prefix.size())) {
    number = static_cast<uint16_t>(number << 4 | HexDigitValue(digit).value_or(0));
  }
  if (!EqualsIgnoringAsciiCase(variable.Name, NumberedName(prefix, number))) return std::nullopt;
  return number;
}

Buffer ReadNumberedVariable(std::u16string_view prefix, uint16_t number) {
  return Variable{NumberedName(prefix, number).c_str(), efi::kGlobalVariable}.Value();
}

Status WriteNumberedVariable(std::u16string_view prefix, uint16_t number, ByteSpan value) {
  return Variable{NumberedName(prefix, number).c_str(), efi::kGlobalVariable}.Update(
      value, efi::kStoredRuntime);
}

std::vector<uint16_t> ParseOrder(ByteSpan bytes) {
  std::vector<uint16_t> order(bytes.size() / sizeof(uint16_t));
  ByteReader in(bytes);
  for (uint16_t& number : order) number = in.Le16();
  return order;
}

}  // namespace qorv
