#include "gui/runtime/device_name.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"

namespace qorv {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr int kHexadecimal = 16;

}  // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringAsciiCase(Widen(text.substr(0, prefix.size())), Widen(prefix));
}

std::string_view TakeField(std::string_view& text) {
  const std::string_view field = text.substr(0, text.find(':'));
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return field;
}

std::optional<uint64_t> ParseHexField(std::string_view field) {
  if (field.empty()) return 0;
  if (StartsWithIgnoringCase(field, "0x")) field.remove_prefix(2);
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(field.begin(), field.end(), value, kHexadecimal);
  if (error != std::errc() || end != field.end()) return std::nullopt;
  return value;
}

std::optional<size_t> FindDeviceIndex(std::string_view device) {
  device.remove_prefix(std::min(device.find_first_of(kDigits), device.size()));
  size_t index = 0;
  if (std::from_chars(device.begin(), device.end(), index).ec != std::errc()) return std::nullopt;
  return index;
}

bool IsFileSystemName(std::string_view device) {
  constexpr std::string_view kPrefix = "fs";
  return StartsWithIgnoringCase(device, kPrefix) && device.size() > kPrefix.size() &&
         device.find_first_not_of(kDigits, kPrefix.size()) == device.npos;
}

bool MatchesVolumeLabel(std::string_view device, std::u16string_view label) {
  const auto matches = [](char inName, char16_t inLabel) {
    return static_cast<unsigned char>(inName) == inLabel || (inName == '_' && inLabel == u' ');
  };
  return !device.empty() && std::ranges::equal(device, label.substr(0, device.size()), matches);
}

}  // namespace qorv
