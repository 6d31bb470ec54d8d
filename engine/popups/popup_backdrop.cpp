#include "engine/popups/popup_backdrop.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/post/post_state.h"
#include "engine/screen/image_drawing.h"
#include "engine/screen/text_format.h"
#include "platform/efi/hii_font.h"

namespace qorv {
namespace {

// In the order of their opening. Timers close information boxes, so it changes only with
// notifications held.
std::vector<PopupBackdrop*> gOpenPopups;

}  // namespace

PopupBackdrop::PopupBackdrop(UiObject& popup) : popup_(popup) {
  const RaisedTpl hold = HoldNotifications();
  gOpenPopups.push_back(this);
  Capture();
}

PopupBackdrop::~PopupBackdrop() {
  const RaisedTpl hold = HoldNotifications();
  const auto above = gOpenPopups.erase(std::ranges::find(gOpenPopups, this));
  const std::span<PopupBackdrop*> later(above, gOpenPopups.end());
  for (PopupBackdrop* backdrop : later | std::views::reverse) backdrop->Restore();
  Restore();
  for (PopupBackdrop* backdrop : later) {
    backdrop->Capture();
    IgnoreStatus(backdrop->popup_.Draw());
    FlushScreenBuffer();
  }
}

void PopupBackdrop::Cover(size_t firstRow, size_t lastRow) {
  firstRow_ = std::min(firstRow_, firstRow);
  endRow_ = std::max(endRow_, std::min(lastRow + 1, TextRows));
}

void PopupBackdrop::Abandon() {
  text_.reset();
  pixels_ = {};
}

void PopupBackdrop::Capture() {
  text_ = SaveScreenBuffer();
  // The text buffer knows nothing of the logo, the badge or the graphical setup.
  if (gBootFlowState != BOOT_FLOW_STATE_BOOTING) pixels_ = ReadWholeScreen();

  // Blanks around the box would cut the logo to pieces, so it makes way altogether.
  hidesLogo_ = pixels_ && gPostQuietBoot && gBootFlowState != BOOT_FLOW_STATE_IN_SETUP &&
               gOpenPopups.front() == this;
  if (hidesLogo_) ClearGraphicsScreen();
}

void PopupBackdrop::Restore() {
  if (!text_ || firstRow_ >= endRow_) return;
  const size_t first = CellAt(0, firstRow_);
  gScreenBuffer.CopyCells(first, *text_, first, CellAt(0, endRow_) - first);
  MarkScreenRowsDirty(firstRow_, endRow_ - 1);
  FlushScreenBuffer();
  if (!pixels_ || pixels_.Size() != GetGopResolution()) return;
  if (hidesLogo_) return WriteWholeScreen(pixels_);

  // Consoles centre their text on the display.
  const size_t top =
      Less(pixels_.Size().Height, TextRows * efi::kGlyphHeight) / 2 + firstRow_ * efi::kGlyphHeight;
  const size_t height =
      std::min((endRow_ - firstRow_) * efi::kGlyphHeight, Less(pixels_.Size().Height, top));
  if (height != 0)
    BlitImageCentered(pixels_.Row(top), {pixels_.Size().Width, height}, Placement::TopLeft, 0, top);
}

}  // namespace qorv
