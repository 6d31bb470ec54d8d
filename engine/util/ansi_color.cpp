#include "engine/util/ansi_color.h"

namespace qorv {
namespace {

constexpr std::u16string_view kIntroducer = u"\x1B[";
constexpr size_t kLongestSequence = 11;

uint8_t ParseNumber(std::u16string_view digits) {
  if (digits.empty()) return AnsiColorSequence::kBlank;
  uint8_t number = 0;
  for (const char16_t digit : digits) number = static_cast<uint8_t>(number * 10 + (digit - u'0'));
  return number;
}

}  // namespace

std::optional<AnsiColorSequence> ParseAnsiColorSequence(std::u16string_view text) {
  if (!text.starts_with(kIntroducer)) return std::nullopt;
  const size_t end = text.substr(0, kLongestSequence).find(u'm');
  if (end == text.npos) return std::nullopt;

  AnsiColorSequence sequence{.Length = end + 1};
  std::u16string_view numbers = text.substr(kIntroducer.size(), end - kIntroducer.size());
  if (numbers.empty()) return sequence;
  for (size_t semicolon = 0; (semicolon = numbers.find(u';')) != numbers.npos;) {
    auto& slot = sequence.First ? sequence.Second : sequence.First;
    if (!slot) slot = ParseNumber(numbers.substr(0, semicolon));
    numbers.remove_prefix(semicolon + 1);
  }
  sequence.Last = ParseNumber(numbers);
  return sequence;
}

}  // namespace qorv
