#include "board/forms/form_texts.h"

#include <algorithm>

#include "platform/efi/hii_string.h"
#include "platform/handles.h"

namespace qorv::board {

efi::HiiHandle gFormsHandle;

namespace {

constexpr size_t kLanguageListSize = 128;
constexpr size_t kLongestMessage = 128;

template <typename Visitor>
void ForEachLanguage(Visitor visit) {
  const auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<char, kLanguageListSize> list{};
  size_t size = list.size() - 2;  // An empty code ends the walk below.
  if (strings == nullptr) return;
  if (Failed(strings->GetLanguages(strings, gFormsHandle, list.data(), &size))) return;
  std::ranges::replace(list, ';', '\0');
  for (const char* code = list.data(); *code != '\0'; code += std::string_view(code).size() + 1) {
    visit(*strings, code);
  }
}

void Store(const efi::HiiStringProtocol& strings, const char* language, FormString slot,
           const std::u16string& text) {
  IgnoreStatus(strings.SetString(&strings, gFormsHandle, static_cast<StringId>(slot), language,
                                 text.c_str(), nullptr));
}

}  // namespace

void SetText(FormString slot, std::u16string_view text) {
  const std::u16string terminated(text);
  ForEachLanguage([&](const efi::HiiStringProtocol& strings, const char* language) {
    Store(strings, language, slot, terminated);
  });
}

void SetTranslatedText(FormString slot, FormString message, FormatArguments arguments) {
  ForEachLanguage([&](const efi::HiiStringProtocol& strings, const char* language) {
    std::array<char16_t, kLongestMessage> format{};
    size_t size = sizeof(format);
    const Status status =
        strings.GetString(&strings, language, gFormsHandle, static_cast<StringId>(message),
                          format.data(), &size, nullptr);
    if (Succeeded(status)) Store(strings, language, slot, FormatList(format.data(), arguments));
  });
}

}  // namespace qorv::board
