#pragma once

#include "engine/strings/hii_strings.h"
#include "platform/format.h"

namespace qorv {

// Makes the formatted text, cut to 1,023 characters, the string's text in every language.
template <typename... Arguments>
void SetHiiStringFormatted(efi::HiiHandle handle, StringId id, std::u16string_view format,
                           const Arguments&... arguments) {
  constexpr size_t kLongestText = 1023;
  SetStringAllLanguages(handle, id, Format(format, arguments...).substr(0, kLongestText));
}

}  // namespace qorv
