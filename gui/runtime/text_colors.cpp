/*
 * Turns the colour escape sequences in a text into a list of colour changes. The text is scanned
 * unit by unit; what follows an introducer is parsed for a code, and each change gets the index it
 * has once the sequences are stripped. The scan runs forward, so the changes come out in text
 * order.
 */
#include "gui/runtime/text_colors.h"

#include <algorithm>
#include <array>
#include <optional>

#include "gui/runtime/upcalls.h"
#include "platform/text.h"

namespace qorv {
namespace {

// The escape character itself, and the same spelled out by a translator.
constexpr std::u16string_view kIntroducers[] = {u"\x1b[", u"\\x1b["};
constexpr size_t kMaxParameterUnits = 9;

constexpr unsigned kFirstColorCode = 30;
constexpr std::array<kit::Color, 16> kCodedColors = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// The colour code stands between the first two semicolons.
std::optional<kit::Color> ParseColor(std::u16string_view parameters) {
  parameters = parameters.substr(0, std::min(parameters.find(u'm'), kMaxParameterUnits));
  const size_t first = parameters.find(u';');
  // Without a first semicolon, first + 1 wraps to 0 and this search fails as well.
  const size_t second = parameters.find(u';', first + 1);
  if (second == parameters.npos) return std::nullopt;

  unsigned code = 0;
  for (size_t i = first + 1; i < second; ++i) {
    if (IsDecimalDigit(parameters[i])) code = code * 10 + (parameters[i] - u'0');
  }
  // Codes below 30 wrap to a huge index and, like those above 45, give black; 31 gives index 1.
  const unsigned index = code - kFirstColorCode;
  return index < kCodedColors.size() ? kCodedColors[index] : kit::kBlack;
}

}  // namespace

std::vector<ColorChange> FindColorChanges(std::u16string_view source) {
  std::vector<ColorChange> changes;
  for (size_t position = 0; position < source.size(); ++position) {
    for (const std::u16string_view introducer : kIntroducers) {
      if (!source.substr(position).starts_with(introducer)) continue;
      if (const auto color = ParseColor(source.substr(position + introducer.size()))) {
        changes.push_back({StripGuiEscapeSequences(source.substr(0, position)).size(), *color});
      }
    }
  }
  return changes;
}

}  // namespace qorv
