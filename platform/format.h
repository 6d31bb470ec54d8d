#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/efi/types.h"

// Formatted printing as firmware knows it: %[flags][width][.precision][l]conversion.
//
//   flags  - left-justify   0 pad with zeros   + or space: sign   , group thousands
//   d i    signed decimal          u  unsigned decimal      c  character
//   x      lower-case hexadecimal  X  upper-case            p  pointer
//   s S a  UTF-16 or ASCII text    g  GUID                  r  status in words      t  time
//
// Arguments carry their own type and size, so a format from a string package cannot read what was
// not passed: a directive without a fitting argument prints nothing. Width and precision may be *.

namespace qorv {

class FormatArgument {
 public:
  struct Number {
    uint64_t Bits;  // sign-extended
    uint8_t Size;
    bool IsSigned;
  };
  using Value = std::variant<Number, std::u16string_view, std::string_view, Guid, efi::Time>;

  // NOLINTBEGIN(google-explicit-constructor): arguments convert by design
  template <typename T>
  FormatArgument(T number) requires std::is_integral_v<T>
      : value_(Number{static_cast<uint64_t>(number), sizeof(T), std::is_signed_v<T>}) {}
  template <typename T>
  FormatArgument(T value) requires std::is_enum_v<T>
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArgument(const void* pointer) : FormatArgument(reinterpret_cast<uintptr_t>(pointer)) {}
  FormatArgument(const char16_t* text) : value_(std::u16string_view(text ? text : u"")) {}
  FormatArgument(const char* text) : value_(std::string_view(text ? text : "")) {}
  FormatArgument(std::u16string_view text) : value_(text) {}
  FormatArgument(std::string_view text) : value_(text) {}
  FormatArgument(const std::u16string& text) : value_(std::u16string_view(text)) {}
  FormatArgument(const std::string& text) : value_(std::string_view(text)) {}
  FormatArgument(const Guid& guid) : value_(guid) {}
  FormatArgument(const efi::Time& time) : value_(time) {}
  // NOLINTEND(google-explicit-constructor)

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

using FormatArguments = std::span<const FormatArgument>;

std::u16string FormatList(std::u16string_view format, FormatArguments arguments);

// Writes as much as fits, always terminated, without allocating. Returns the full text's length.
size_t FormatListInto(std::span<char16_t> buffer, std::u16string_view format,
                      FormatArguments arguments);
size_t FormatListInto(std::span<char> buffer, std::string_view format, FormatArguments arguments);

template <typename... Arguments>
std::array<FormatArgument, sizeof...(Arguments)> PackArguments(const Arguments&... arguments) {
  return {FormatArgument(arguments)...};
}

template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  return FormatList(format, PackArguments(arguments...));
}

// Prints into the caller's buffer, cut to its size.
template <typename... Arguments>
void FormatString(std::span<char16_t> buffer, std::u16string_view format,
                  const Arguments&... arguments) {
  FormatListInto(buffer, format, PackArguments(arguments...));
}

}  // namespace qorv
