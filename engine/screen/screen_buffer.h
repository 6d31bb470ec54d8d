#pragma once

#include <array>

#include "engine/screen/text_attribute.h"
#include "platform/pool.h"
#include "platform/protocols/post_screen_info.h"

namespace qorv {

// The image of the text screen. Nothing writes to the console directly: whoever draws marks the
// rows that it changed and flushes, and only what differs is sent.
struct ScreenBuffer {
  static constexpr size_t kRows = 31;
  static constexpr size_t kColumns = 100;
  static constexpr size_t kCells = kRows * kColumns;

  // By CellAt. The second cell of a wide glyph is never shown.
  std::array<uint8_t, kCells> Attributes;
  std::array<char16_t, kCells> Characters;

  // Blanks cells in the attribute. Like CopyCells, it leaves out what lies beyond the buffer.
  void Blank(size_t first = 0, size_t count = kCells, uint8_t attribute = kPlainAttribute);
  // The ranges may overlap.
  void CopyCells(size_t to, const ScreenBuffer& source, size_t from, size_t count);
};

extern ScreenBuffer gScreenBuffer;
// What the console shows.
extern ScreenBuffer gShadowScreenBuffer;

// The text geometry in use, which other modules read through the protocol. It never has more cells
// than a ScreenBuffer.
extern PostScreenInfoProtocol gPostScreenInfo;
inline constexpr size_t& TextRows = gPostScreenInfo.TextRows;
inline constexpr size_t& TextColumns = gPostScreenInfo.TextColumns;

inline size_t CellAt(size_t column, size_t row) { return row * TextColumns + column; }

// Starts afresh: a blank image, and nothing known about the console.
void AllocateScreenBuffers();
// Blanks the image only.
void InitScreenBuffer();
// Blanks the image and the console, and marks every row dirty.
void ClearScreenBuffer();
// For when the console was changed behind the buffer's back: dirty rows are then sent whole.
void ForgetConsoleContents();

// Null when memory runs out.
using SavedScreen = PoolPtr<ScreenBuffer>;
SavedScreen SaveScreenBuffer();
// Shows the copy again; null is ignored.
void RestoreScreenBuffer(SavedScreen copy);

void MarkScreenRowsDirty(size_t first, size_t last);
void MarkScreenDirty();
// Sends the dirty rows to the console.
void FlushScreenBuffer();

}  // namespace qorv
