#include "engine/strings/hii_strings.h"

#include <vector>

#include "engine/strings/hii_protocols.h"
#include "platform/boot_variables.h"
#include "platform/efi/runtime_services.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv {
namespace {

constexpr size_t kMaxLanguageLength = 39;
constexpr char kEnglish[] = "en-US";
// Packages in such a "language" hold keywords for scripts, not texts.
constexpr std::string_view kPrivateLanguagePrefix = "x-";

efi::HiiHandle ResolveHandle(efi::HiiHandle handle) {
  return reinterpret_cast<uintptr_t>(handle) == UINTPTR_MAX ? gSetupHiiHandle : handle;
}

std::string_view CurrentLanguage() {
  if (Buffer code; gCachedPlatformLang.empty() && Succeeded(kPlatformLangVariable.Read(code))) {
    gCachedPlatformLang = AsciiFromBytes(code).substr(0, kMaxLanguageLength);
  }
  return gCachedPlatformLang;
}

std::vector<std::string> ListLanguages(efi::HiiHandle handle) {
  if (Failed(LocateHiiProtocols())) return {};
  std::string list;
  size_t size = 0;
  if (gHiiString->GetLanguages(gHiiString, handle, list.data(), &size) != Status::BufferTooSmall)
    return {};
  list.resize(size);
  if (Failed(gHiiString->GetLanguages(gHiiString, handle, list.data(), &size))) return {};

  std::vector<std::string> languages;
  for (std::string_view rest = list.c_str(); !rest.empty();) {
    const std::string_view language = rest.substr(0, rest.find(';'));
    languages.emplace_back(language);
    rest.remove_prefix(std::min(rest.size(), language.size() + 1));
  }
  return languages;
}

// The wanted tag itself, else the first that shares the most leading subtags with it.
const std::string* MatchLanguage(const std::vector<std::string>& languages,
                                 std::string_view wanted) {
  while (!wanted.empty()) {
    const std::string* related = nullptr;
    for (const std::string& language : languages) {
      if (language == wanted) return &language;
      if (!related && language.starts_with(wanted) && language[wanted.size()] == '-')
        related = &language;
    }
    if (related) return related;
    const size_t dash = wanted.rfind('-');
    wanted = wanted.substr(0, dash == wanted.npos ? 0 : dash);
  }
  return nullptr;
}

std::optional<std::u16string> ReadString(efi::HiiHandle handle, StringId id, const char* language) {
  std::u16string text;
  size_t size = 0;
  const auto read = [&] {
    return gHiiString->GetString(gHiiString, language, handle, id, text.data(), &size, nullptr);
  };
  if (read() != Status::BufferTooSmall) return std::nullopt;
  text.resize(size / sizeof(char16_t));
  if (Failed(read())) return std::nullopt;
  text.resize(ViewOf(text.c_str()).size());
  return text;
}

StringId WriteString(efi::HiiHandle handle, StringId id, const std::string& language,
                     std::u16string_view text) {
  // The text may be a password.
  std::u16string terminated(text);
  const ScopeExit wipe([&] { Wipe(terminated.data(), terminated.size() * sizeof(char16_t)); });
  const Status status = id == kNoString
                            ? gHiiString->NewString(gHiiString, handle, &id, language.c_str(),
                                                    nullptr, terminated.c_str(), nullptr)
                            : gHiiString->SetString(gHiiString, handle, id, language.c_str(),
                                                    terminated.c_str(), nullptr);
  return Succeeded(status) ? id : kInvalidString;
}

}  // namespace

efi::HiiHandle gSetupHiiHandle;
std::string gCachedPlatformLang;

std::optional<std::u16string> GetHiiString(efi::HiiHandle handle, StringId id,
                                           std::string_view language) {
  handle = ResolveHandle(handle);
  if (!handle || id == kNoString || id == kInvalidString || Failed(LocateHiiProtocols()))
    return std::nullopt;

  // Nearly every lookup names a language that the list has, so try that before matching tags.
  const std::string wanted(language.empty() ? CurrentLanguage() : language);
  if (!wanted.empty()) {
    if (auto text = ReadString(handle, id, wanted.c_str())) return text;
  }
  const auto languages = ListLanguages(handle);
  for (const std::string* match :
       {MatchLanguage(languages, wanted), MatchLanguage(languages, kEnglish)}) {
    if (!match || *match == wanted) continue;
    if (auto text = ReadString(handle, id, match->c_str())) return text;
  }
  return std::nullopt;
}

std::u16string HiiText(efi::HiiHandle handle, StringId id) {
  return GetHiiString(handle, id).value_or(u"");
}

std::u16string SetupText(StringId id) { return HiiText(gSetupHiiHandle, id); }

StringId HiiSetStringForLanguage(efi::HiiHandle handle, StringId id, std::string_view language,
                                 std::u16string_view text) {
  handle = ResolveHandle(handle);
  const auto languages = ListLanguages(handle);
  const std::string* match = MatchLanguage(languages, language);
  return match ? WriteString(handle, id, *match, text) : kInvalidString;
}

StringId SetStringAllLanguages(efi::HiiHandle handle, StringId id, std::u16string_view text) {
  handle = ResolveHandle(handle);
  StringId result = kInvalidString;
  for (const std::string& language : ListLanguages(handle)) {
    if (language.starts_with(kPrivateLanguagePrefix)) continue;
    const StringId written = WriteString(handle, id, language, text);
    if (written != kInvalidString) result = id = written;
  }
  return result;
}

}  // namespace qorv
