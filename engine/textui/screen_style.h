#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorv {

enum FrameType : uint32_t {
  FRAME_TYPE_MAIN,  // the page's controls: the only frame that scrolls and has a selection
  FRAME_TYPE_TITLE,
  FRAME_TYPE_HELP,        // the help text of the selected control
  FRAME_TYPE_NAVIGATION,  // the key help
  FRAME_TYPE_SUBTITLE,    // the tab bar
  FRAME_TYPE_FOOTER,
};
inline constexpr size_t kFrameCount = 6;

// In cells.
struct FrameLayoutEntry {
  FrameType Type;
  size_t FrameWidth, FrameHeight;
  size_t FrameLeft, FrameTop;
  uint8_t FrameForeground, FrameBackground;
  bool FrameVisible = true;
  // Keeps a frame's text one cell from each edge.
  bool FrameBordered = false;

  uint8_t Attribute() const { return FrameForeground | FrameBackground; }
};

// In the order in which a page draws its frames.
using FrameLayoutTable = std::array<FrameLayoutEntry, kFrameCount>;
extern const FrameLayoutTable* gFrameLayout;

// The position of that frame in gFrameLayout, and among a page's frames.
size_t FrameIndexOf(FrameType type);

// From a frame's left edge to its controls.
inline constexpr size_t gTextControlIndent = 2;
// From a control's left edge to its value.
extern size_t gTextLabelColumnWidth;
// Kept free between a prompt and its value.
inline constexpr size_t gTextPromptGap = 2;

// Selects the text mode, and the frame layout and style values that go with it.
void InitTextScreenStyle();

// Paints the whole screen as it is around the frames, with the lines between them.
void DrawScreenBackground();

}  // namespace qorv
