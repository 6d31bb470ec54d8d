#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorv {

// EFI_GUID. Written in the registry form: "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid.
struct Guid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  std::array<uint8_t, 8> Data4;

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

namespace detail {

// Never defined: reaching it during constant evaluation fails the build.
void MalformedGuidLiteral();

constexpr uint32_t GuidField(const char* text, size_t digits) {
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char lower = static_cast<char>(text[i] | 0x20);
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    if (!isDigit && (lower < 'a' || lower > 'f')) MalformedGuidLiteral();
    value = value << 4 | static_cast<uint32_t>(isDigit ? text[i] - '0' : lower - 'a' + 10);
  }
  return value;
}

}  // namespace detail

consteval Guid operator""_guid(const char* text, size_t length) {
  if (length != 36) detail::MalformedGuidLiteral();
  Guid guid{detail::GuidField(text, 8),
            static_cast<uint16_t>(detail::GuidField(text + 9, 4)),
            static_cast<uint16_t>(detail::GuidField(text + 14, 4)),
            {}};
  for (size_t i = 0; i < guid.Data4.size(); ++i) {
    guid.Data4[i] = static_cast<uint8_t>(detail::GuidField(text + (i < 2 ? 19 : 20) + 2 * i, 2));
  }
  return guid;
}

}  // namespace qorv
