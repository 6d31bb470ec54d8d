#include "update/net/ascii.h"

#include <algorithm>

#include "platform/text.h"

namespace qorv {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

}  // namespace

std::string_view SkipWhiteSpace(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

std::optional<uint64_t> TakeDecimal(std::string_view& text) {
  if (text.empty() || !IsDecimalDigit(text.front())) return std::nullopt;
  uint64_t value = 0;
  for (; !text.empty() && IsDecimalDigit(text.front()); text.remove_prefix(1)) {
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, text.front() - '0', &value)) {
      return std::nullopt;
    }
  }
  return value;
}

bool TakeCharacter(std::string_view& text, char character) {
  if (!text.starts_with(character)) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<efi::Ipv4Address> AsciiStrToIPv4(std::string_view text) {
  text = SkipWhiteSpace(text);
  efi::Ipv4Address address{};
  for (size_t i = 0; i < address.size(); ++i) {
    if (i > 0 && !TakeCharacter(text, '.')) return std::nullopt;
    const auto octet = TakeDecimal(text);
    if (!octet || *octet > UINT8_MAX) return std::nullopt;
    address[i] = static_cast<uint8_t>(*octet);
  }
  if (!text.empty() && kWhiteSpace.find(text.front()) == kWhiteSpace.npos) return std::nullopt;
  return address;
}

}  // namespace qorv
