#include "engine/screen/post_messages.h"

#include <algorithm>

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_format.h"

namespace qorv {

size_t gPostMessageAreaTop = 0;
size_t gPostMessageAreaBottom = ScreenBuffer::kRows;
size_t gPostMessageAreaLeft = 0;
size_t gPostMessageAreaRight = ScreenBuffer::kColumns;
size_t gPostCursorColumn = 0;
size_t gPostCursorRow = 0;
uint8_t gPostMessageAttribute = kPlainAttribute;
bool gPostScreenShown = false;

namespace {

// An area that fits every console.
constexpr size_t kAreaBottom = 24;
constexpr size_t kAreaRight = 80;

// Writes at the cursor as much of the text as belongs on this row, and takes that off the text.
void PrintPiece(std::u16string_view& text, size_t limit) {
  std::u16string_view piece = text.substr(0, text.find_first_of(u"\r\n"));
  const size_t fitting = CountCharsForWidth(piece, Less(limit, gPostCursorColumn));
  piece = piece.substr(0, gPostCursorColumn == 0 ? std::max<size_t>(fitting, 1) : fitting);
  WriteScreenText(gPostCursorColumn, gPostCursorRow, piece, gPostMessageAttribute);
  gPostCursorColumn += TextWidth(piece);
  text.remove_prefix(piece.size());
}

// Goes past the line end that the text starts with, or wraps. A lone CR stays on the row.
void BreakLine(std::u16string_view& text) {
  const bool carriageReturn = text.starts_with(u'\r');
  if (carriageReturn) text.remove_prefix(1);
  const bool lineFeed = text.starts_with(u'\n');
  if (lineFeed) text.remove_prefix(1);
  if (lineFeed || !carriageReturn) ++gPostCursorRow;
  gPostCursorColumn = 0;
}

// When the cursor is below `lastRow`, scrolls once and puts it there.
bool ScrollCursorUpTo(size_t lastRow) {
  if (gPostCursorRow <= lastRow) return false;
  ScrollPostMessages();
  gPostCursorRow = lastRow;
  return true;
}

// Returns the last row written.
size_t PrintScrolling(std::u16string_view text) {
  if (ScrollCursorUpTo(gPostMessageAreaBottom)) gPostCursorColumn = gPostMessageAreaLeft;
  size_t lastRow = 0;
  do {
    ScrollCursorUpTo(TextRows - 1);
    PrintPiece(text, gPostMessageAreaRight);
    lastRow = gPostCursorRow;
    BreakLine(text);
  } while (!text.empty());
  gPostCursorColumn = gPostMessageAreaLeft;
  gPostCursorRow = lastRow + 1;
  return lastRow;
}

size_t PrintStayingOnLine(std::u16string_view text) {
  while (!text.empty()) {
    PrintPiece(text, TextColumns);
    if (!text.empty()) BreakLine(text);
  }
  const size_t lastRow = gPostCursorRow;
  ScrollCursorUpTo(gPostMessageAreaBottom);
  return lastRow;
}

void MoveMessagesTo(size_t topRow) {
  topRow = std::min(topRow, TextRows - 1);
  const size_t printed = Less(gPostCursorRow, gPostMessageAreaTop);
  const size_t kept = std::min(printed, TextRows - topRow);
  // The cursor's own row may hold the beginning of a line.
  const size_t cells = (kept + 1) * TextColumns;
  const size_t start = CellAt(0, topRow);
  gScreenBuffer.CopyCells(start, gScreenBuffer, CellAt(0, gPostCursorRow - kept), cells);
  gScreenBuffer.Blank(0, start);
  gScreenBuffer.Blank(start + cells);

  gPostMessageAreaTop = topRow;
  gPostCursorRow = topRow + kept;
  gPostMessageAreaBottom = std::min(gPostMessageAreaBottom, TextRows);
  gPostMessageAreaRight = std::min(gPostMessageAreaRight, TextColumns);
}

}  // namespace

void ResetPostMessageArea() {
  gPostMessageAreaTop = gPostMessageAreaLeft = gPostCursorColumn = gPostCursorRow = 0;
  gPostMessageAreaBottom = kAreaBottom;
  gPostMessageAreaRight = kAreaRight;
}

void PrintPostText(std::u16string_view text, PostTextMode mode) {
  const size_t lastRow =
      mode == PostTextMode::Scroll ? PrintScrolling(text) : PrintStayingOnLine(text);
  if (!gPostScreenShown) return;
  MarkScreenRowsDirty(gPostMessageAreaTop, lastRow);
  FlushScreenBuffer();
}

void ScrollPostMessages() {
  if (gPostMessageAreaTop >= gPostMessageAreaBottom) return;
  const size_t left = gPostMessageAreaLeft;
  const size_t width = Less(gPostMessageAreaRight, left);
  for (size_t row = gPostMessageAreaTop; row < gPostMessageAreaBottom; ++row) {
    gScreenBuffer.CopyCells(CellAt(left, row), gScreenBuffer, CellAt(left, row + 1), width);
  }
  gScreenBuffer.Blank(CellAt(left, gPostMessageAreaBottom), width);
}

void MakeRoomForPostMessage(size_t topRow) {
  if (!gPostScreenShown) MoveMessagesTo(topRow);
  gPostScreenShown = true;
  MarkScreenRowsDirty(gPostMessageAreaTop, gPostCursorRow);
  FlushScreenBuffer();
}

void RepackScreenRows(size_t columns) {
  if (columns >= TextColumns) return;
  for (size_t row = 0; row < gPostCursorRow; ++row) {
    gScreenBuffer.CopyCells(row * columns, gScreenBuffer, CellAt(0, row), columns);
  }
  gScreenBuffer.Blank(gPostCursorRow * columns, (TextColumns - columns) * gPostCursorRow);
}

}  // namespace qorv
