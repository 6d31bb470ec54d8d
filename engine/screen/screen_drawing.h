#pragma once

#include <string_view>

#include "engine/screen/screen_buffer.h"

namespace qorv {

// These draw into gScreenBuffer and mark nothing dirty.

enum class TextAlignment : uint8_t { Center, Left, Right };
enum class BoxStyle { Plain, Framed, Shadowed, FramedAndShadowed };

// Colour sequences in the text change the attribute. Text runs on into the next row.
void WriteScreenText(size_t column, size_t row, std::u16string_view text, uint8_t attribute);
// Places the text between `left` and `right`, which is exclusive.
void WriteScreenTextAligned(size_t left, size_t right, size_t row, TextAlignment alignment,
                            std::u16string_view text, uint8_t attribute);
// Writes at most `maxLines` lines of the wrapped text.
void PrintWrappedText(size_t column, size_t row, size_t width, size_t maxLines,
                      std::u16string_view text, uint8_t attribute);
// `cell` is a CellAt number.
void SetScreenCellHighlight(char16_t character, size_t cell);

// Never fills the screen's last column or last row.
void FillScreenRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute);
// These two keep the cells' attributes.
void DrawBoxFrame(size_t column, size_t row, size_t width, size_t height);
void DrawBoxSeparator(size_t column, size_t row, size_t width);
void DrawBox(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
             BoxStyle style);

}  // namespace qorv
