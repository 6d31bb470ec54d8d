#include "engine/session/platform_languages.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "generated/string_ids.h"
#include "platform/boot_variables.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr std::string_view kFallbackLanguage = "en-US";

std::vector<std::string> ReadLanguageCodes() {
  Buffer list = kPlatformLangCodesVariable.Value();
  if (!list) list = kPlatformLangVariable.Value();
  std::vector<std::string> codes;
  for (std::string_view rest = AsciiFromBytes(list); !rest.empty();) {
    const std::string_view code = rest.substr(0, rest.find(';'));
    if (!code.empty()) codes.emplace_back(code);
    rest.remove_prefix(std::min(rest.size(), code.size() + 1));
  }
  if (codes.empty()) codes.emplace_back(kFallbackLanguage);
  return codes;
}

LanguageEntry DescribeLanguage(const std::string& code) {
  // Strings cannot be deleted, so a language that is known already keeps its own.
  const auto known = std::ranges::find(LanguageTable, code, &LanguageEntry::Code);
  if (known != LanguageTable.end()) return *known;
  const std::u16string name =
      GetHiiString(gSetupHiiHandle, StringId::LanguageName, code).value_or(Widen(code));
  return {code, Widen(code), name, AddHiiString(gSetupHiiHandle, name)};
}

}  // namespace

void UpdatePlatformLang() {
  std::vector<LanguageEntry> languages;
  for (const std::string& code : ReadLanguageCodes()) languages.push_back(DescribeLanguage(code));
  LanguageTable = std::move(languages);
}

}  // namespace qorv
