#include "engine/textui/scroll_thumb.h"

namespace qorv {

ScrollThumb PlaceScrollThumb(const FrameLayoutEntry& frame, const ScrollPosition& position) {
  const size_t barRows = frame.FrameHeight - 1;
  const size_t lastRow = barRows - 1;
  // A single row too many would make the thumb as long as its track.
  const bool oneRowOver = position.Total == frame.FrameHeight;
  const size_t total = position.Total + (oneRowOver ? 1 : 0);

  size_t length = (barRows * lastRow + total - 1) / total;
  ScrollThumb thumb{barRows * position.BeforeFirst / total, barRows * position.BeforeLast / total};
  const bool meetsAnEnd = position.AfterLast == 0 || frame.FrameTop + thumb.Start > lastRow ||
                          (!position.StartsAtFirstControl && thumb.Start == 0);
  if (oneRowOver && meetsAnEnd && frame.FrameTop + position.BeforeFirst < lastRow)
    thumb = {position.BeforeFirst, position.BeforeFirst + length + 1};

  if (thumb.End <= thumb.Start + 1) length = 1;
  if (thumb.End == thumb.Start + length + 1) return thumb;
  if (thumb.Start + length + 1 > lastRow) thumb.Start = lastRow - length - 1;
  return {thumb.Start, thumb.Start + length + 1};
}

}  // namespace qorv
