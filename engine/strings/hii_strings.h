// Reading and writing the texts of HII string packages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/efi/types.h"
#include "platform/string_id.h"

namespace qorv {

// What a failed write returns; forms use it for "no text" too.
inline constexpr StringId kInvalidString{0xFFFF};

// The program's own string packages. The driver's entry registers them.
extern efi::HiiHandle gSetupHiiHandle;

// The language of every lookup that names none. When it is empty, "PlatformLang" is read into it.
extern std::string gCachedPlatformLang;

// The text in the package list's closest language, else in English. A handle of all ones stands
// for gSetupHiiHandle.
std::optional<std::u16string> GetHiiString(efi::HiiHandle handle, StringId id,
                                           std::string_view language = {});

// The same in the current language, with an empty text for a missing one.
std::u16string HiiText(efi::HiiHandle handle, StringId id);
// One of the program's own texts.
std::u16string SetupText(StringId id);

// Sets one language's text, or with kNoString adds a string. Returns its id or kInvalidString.
StringId HiiSetStringForLanguage(efi::HiiHandle handle, StringId id, std::string_view language,
                                 std::u16string_view text);

// Sets the text in every language that the list has, or with kNoString adds a string. Returns its
// id, or kInvalidString when no language took the text.
StringId SetStringAllLanguages(efi::HiiHandle handle, StringId id, std::u16string_view text);

// HII strings cannot be deleted: a text that changes should keep its id.
inline StringId AddHiiString(efi::HiiHandle handle, std::u16string_view text) {
  return SetStringAllLanguages(handle, kNoString, text);
}

}  // namespace qorv
