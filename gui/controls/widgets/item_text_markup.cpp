#include "gui/controls/widgets/item_text_markup.h"

#include <algorithm>

#include "platform/text.h"

namespace qorv {
namespace {

constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kColorAt = 7;
constexpr size_t kPrefixLength = 13;
constexpr size_t kMaxTextLength = 128;
constexpr size_t kMarkedListSize = 3;
constexpr kit::Color kRed = 0xFFFF0037;

size_t UpperCaseHexDigit(char16_t character) {
  return character == ToUpperAscii(character) ? HexDigitValue(character).value_or(0) : 0;
}

}  // namespace

bool HasItemTextMarkup(std::u16string_view text) {
  return text.size() >= kPrefixLength && text.starts_with(u"[:") && text[kPrefixLength - 1] == u']';
}

std::optional<ItemTextMarkup> ParseItemTextMarkup(std::u16string_view text) {
  if (!HasItemTextMarkup(text)) return std::nullopt;
  const size_t length =
      UpperCaseHexDigit(text[kLengthAt]) << 4 | UpperCaseHexDigit(text[kLengthAt + 1]);
  return ItemTextMarkup{.DisplayOnly = text[kKindAt] != u'N',
                        .Color = text[kColorAt] == u'R' ? kRed : kit::kWhite,
                        .Text = text.substr(kPrefixLength, std::min(length, kMaxTextLength))};
}

std::optional<ItemTextMarkup> FindItemTextMarkup(const OptionList& options) {
  if (options.Texts.size() != kMarkedListSize) return std::nullopt;
  return ParseItemTextMarkup(options.Texts.back());
}

}  // namespace qorv
