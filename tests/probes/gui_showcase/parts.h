#pragma once

#include <string_view>

#include "gui/runtime/text_view.h"

namespace qorv::test::showcase {

inline constexpr kit::Color kBackground = 0xFF222A35;
inline constexpr kit::Color kSurface = 0xFF334050;
inline constexpr kit::Color kText = 0xFFE8EDF4;
inline constexpr kit::Color kAccent = 0xFF35C9E8;
inline constexpr kit::Color kDanger = 0xFFFF6B6B;

CElement& Arrange(CElement& element, int x, int y, int width, int height);
CTextView& AddText(CElement& parent, const kit::Rect& area, std::u16string_view text, int size);

void AddStillLife(CElement& screen);

}  // namespace qorv::test::showcase
