#pragma once

#include <cstdint>
#include <string_view>

namespace qorv {

// The scrolling part of the text POST screen, in cells.
extern size_t gPostMessageAreaTop;
extern size_t gPostMessageAreaBottom;  // the last row that scrolls
extern size_t gPostMessageAreaLeft;
extern size_t gPostMessageAreaRight;  // exclusive
extern size_t gPostCursorColumn;
extern size_t gPostCursorRow;
extern uint8_t gPostMessageAttribute;
// Until it is set, messages only collect in the buffer.
extern bool gPostScreenShown;

enum class PostTextMode { StayOnLine, Scroll };

void ResetPostMessageArea();
void PrintPostText(std::u16string_view text, PostTextMode mode);
void ScrollPostMessages();
// Moves what was printed so far down to `topRow`, the first time, and shows it.
void MakeRoomForPostMessage(size_t topRow);
// Lays the rows printed so far out for a narrower screen, before TextColumns changes to it.
void RepackScreenRows(size_t columns);

}  // namespace qorv
