#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qorv {

// ESC "[" first ";" second ";" last "m", where the first two numbers may be left out.
struct AnsiColorSequence {
  // What a number without digits reads as.
  static constexpr uint8_t kBlank = 255;

  std::optional<uint8_t> First;
  std::optional<uint8_t> Second;
  std::optional<uint8_t> Last;  // absent only in ESC "[m"
  size_t Length;                // with the 'm'
};

// The colour sequence that the text begins with, if it does.
std::optional<AnsiColorSequence> ParseAnsiColorSequence(std::u16string_view text);

}  // namespace qorv
