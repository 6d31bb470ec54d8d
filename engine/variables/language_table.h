#pragma once

#include <string>
#include <vector>

#include "platform/string_id.h"

namespace qorv {

struct LanguageEntry {
  std::string Code;
  std::u16string WideCode;
  std::u16string Name;  // in the language itself
  StringId NameId;      // gives that name whatever the current language is
};

// The platform's languages in its own order; UpdatePlatformLang fills it.
inline std::vector<LanguageEntry> LanguageTable;

}  // namespace qorv
