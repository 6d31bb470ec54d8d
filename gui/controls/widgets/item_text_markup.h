// A one-of of exactly three options can carry a message in its third option's text, behind a
// prefix such as "[:D 05 R    ]". The third option is then not offered.
#pragma once

#include <optional>
#include <string_view>

#include "gui/controls/value.h"
#include "gui/kit/color.h"

namespace qorv {

struct ItemTextMarkup {
  // The drop-down shows the text in place of the selected option.
  bool DisplayOnly = false;
  kit::Color Color = kit::kWhite;
  std::u16string_view Text;  // Part of the parsed text.
};

bool HasItemTextMarkup(std::u16string_view text);
std::optional<ItemTextMarkup> ParseItemTextMarkup(std::u16string_view text);

// The markup of the third option of a list of three.
std::optional<ItemTextMarkup> FindItemTextMarkup(const OptionList& options);

}  // namespace qorv
