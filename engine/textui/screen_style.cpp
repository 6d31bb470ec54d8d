#include "engine/textui/screen_style.h"

#include <algorithm>

#include "engine/screen/screen_buffer.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_console.h"

namespace qorv {
namespace {

using namespace text_color;

constexpr size_t kWideColumns = 100;
constexpr size_t kWideLabelColumn = 37;
constexpr size_t kNarrowLabelColumn = 24;

// clang-format off
constexpr FrameLayoutTable kWideLayout{{
    //                    width height left top
    {FRAME_TYPE_TITLE,      100,  1,    0,  0, kWhite,     kOnBlue},
    {FRAME_TYPE_SUBTITLE,   100,  1,    0,  1, kLightGrey, kOnBlue},
    {FRAME_TYPE_MAIN,        64, 26,    1,  3, kBlue,      kOnGrey},
    {FRAME_TYPE_HELP,        32, 11,   67,  3, kBlue,      kOnGrey},
    {FRAME_TYPE_NAVIGATION,  32, 13,   67, 16, kBlue,      kOnGrey},
    {FRAME_TYPE_FOOTER,     100,  1,    0, 30, kLightGrey, kOnBlue},
}};
constexpr FrameLayoutTable kNarrowLayout{{
    {FRAME_TYPE_TITLE,       80,  1,    0,  0, kWhite,     kOnBlue},
    {FRAME_TYPE_SUBTITLE,    80,  1,    0,  1, kLightGrey, kOnBlue},
    {FRAME_TYPE_MAIN,        51, 20,    1,  3, kBlue,      kOnGrey},
    {FRAME_TYPE_HELP,        25,  9,   54,  3, kBlue,      kOnGrey},
    {FRAME_TYPE_NAVIGATION,  25,  9,   54, 13, kBlue,      kOnGrey},
    {FRAME_TYPE_FOOTER,      80,  1,    0, 23, kLightGrey, kOnBlue},
}};
// clang-format on

const FrameLayoutEntry& LayoutOf(FrameType type) { return (*gFrameLayout)[FrameIndexOf(type)]; }

}  // namespace

const FrameLayoutTable* gFrameLayout = &kNarrowLayout;
size_t gTextLabelColumnWidth = kNarrowLabelColumn;

size_t FrameIndexOf(FrameType type) {
  return std::ranges::find(*gFrameLayout, type, &FrameLayoutEntry::Type) - gFrameLayout->begin();
}

void InitTextScreenStyle() {
  ResetTextConsole();
  const bool wide = TextColumns == kWideColumns;
  gFrameLayout = wide ? &kWideLayout : &kNarrowLayout;
  gTextLabelColumnWidth = wide ? kWideLabelColumn : kNarrowLabelColumn;
}

void DrawScreenBackground() {
  const FrameLayoutEntry& main = LayoutOf(FRAME_TYPE_MAIN);
  const FrameLayoutEntry& keys = LayoutOf(FRAME_TYPE_NAVIGATION);
  const FrameLayoutEntry& footer = LayoutOf(FRAME_TYPE_FOOTER);
  const size_t top = main.FrameTop - 1;
  const size_t bottom = footer.FrameTop - 1;
  const size_t divider = keys.FrameLeft - 1;

  gScreenBuffer.Blank(0, ScreenBuffer::kCells, footer.Attribute());
  gScreenBuffer.Blank(CellAt(0, top), CellAt(0, footer.FrameTop - top), main.Attribute());
  DrawBoxFrame(0, top, footer.FrameWidth, footer.FrameTop - top);
  for (size_t row = top; row <= bottom; ++row)
    WriteScreenText(divider, row, row == top ? u"┬" : row == bottom ? u"┴" : u"│", kKeepAttribute);
  DrawBoxSeparator(divider, keys.FrameTop - 1, footer.FrameWidth - divider);
  MarkScreenDirty();
}

}  // namespace qorv
