#include "engine/boot/bbs_popup.h"

#include <algorithm>

#include "engine/boot/boot_menu.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/screen/graphics_screen.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_console.h"
#include "platform/console.h"
#include "platform/efi/system_table.h"
#include "platform/efi/text_input.h"
#include "platform/services.h"

namespace qorv {
namespace {

constexpr size_t kFrameColumn = 17;
constexpr size_t kFrameWidth = 35;
constexpr size_t kFrameRight = kFrameColumn + kFrameWidth - 1;
constexpr size_t kTitleFrameRow = 7;
constexpr size_t kTitleFrameHeight = 3;
constexpr size_t kTitleColumn = 30;
constexpr size_t kListFrameRow = 9;
constexpr size_t kItemColumn = 20;
constexpr size_t kFirstItemRow = kListFrameRow + 1;
constexpr size_t kScrollMarkColumn = kFrameRight - 1;
constexpr size_t kMaxVisibleItems = 8;
constexpr size_t kMaxNameLength = 28;
constexpr std::u16string_view kEllipsis = u"...";

// The selection, and the window of items that follows it.
class BbsMenu {
 public:
  size_t Selection() const { return selection_; }

  void MoveUp() {
    if (selection_ > 0) --selection_;
    top_ = std::min(top_, selection_);
  }

  void MoveDown() {
    if (selection_ + 1 < count_) ++selection_;
    if (selection_ >= top_ + kMaxVisibleItems) ++top_;
  }

  void Draw() const {
    DrawFrames();
    for (size_t row = 0; row < visible_; ++row) {
      const size_t item = top_ + row;
      FillScreenRect(kFrameColumn + 1, kFirstItemRow + row, kFrameWidth - 2, 1, kPlainAttribute);
      WriteScreenText(kItemColumn, kFirstItemRow + row, gBootMenuItems[item].Name.value_or(u""),
                      item == selection_ ? kHighlightAttribute : kPlainAttribute);
    }
    if (top_ > 0)
      SetScreenCellHighlight(glyph::kUpTriangle, CellAt(kScrollMarkColumn, kFirstItemRow));
    if (top_ + visible_ < count_)
      SetScreenCellHighlight(glyph::kDownTriangle,
                             CellAt(kScrollMarkColumn, kListFrameRow + visible_));
    MarkScreenDirty();
    FlushScreenBuffer();
  }

 private:
  void DrawFrames() const {
    WriteScreenText(kTitleColumn, kTitleFrameRow + 1, u"BBS MENU", kHighlightAttribute);
    DrawBoxFrame(kFrameColumn, kTitleFrameRow, kFrameWidth, kTitleFrameHeight);
    DrawBoxFrame(kFrameColumn, kListFrameRow, kFrameWidth, visible_ + 2);
    SetScreenCellHighlight(glyph::kLeftJunction, CellAt(kFrameColumn, kListFrameRow));
    SetScreenCellHighlight(glyph::kRightJunction, CellAt(kFrameRight, kListFrameRow));
  }

  size_t count_ = gBootMenuItems.size();
  size_t visible_ = std::min(count_, kMaxVisibleItems);
  size_t selection_ = 0;
  size_t top_ = 0;
};

// Keys that were pressed before are dropped. A console that cannot be waited for gives Esc.
efi::InputKey WaitForNewKey() {
  efi::SimpleTextInputProtocol* input = gSystemTable->ConIn;
  efi::InputKey key{};
  while (input != nullptr && Succeeded(input->ReadKeyStroke(input, &key))) continue;
  return WaitForConsoleKey().value_or(efi::InputKey{efi::ScanCode::Escape});
}

}  // namespace

void TruncateBootMenuNames() {
  for (auto& [name, item] : gBootMenuItems) {
    if (name && name->size() > kMaxNameLength)
      name->replace(kMaxNameLength - kEllipsis.size(), name->npos, kEllipsis);
  }
}

void ShowBbsPopupMenu() {
  if (gSystemTable->ConOut == nullptr) return;
  ResetTextConsole();
  ClearGraphicsScreen();
  ClearScreenBuffer();
  AllocateScreenBuffers();
  TruncateBootMenuNames();
  MoveConsoleCursor(kItemColumn, kFirstItemRow);

  for (BbsMenu menu;;) {
    menu.Draw();
    const efi::InputKey key = WaitForNewKey();
    if (key.Scan == efi::ScanCode::Up) menu.MoveUp();
    if (key.Scan == efi::ScanCode::Down) menu.MoveDown();
    if (key.Character == efi::kCharEnter) {
      gBootMenuSelection = static_cast<uint16_t>(menu.Selection());
      return;
    }
    if (key.Scan == efi::ScanCode::Escape) {
      gBootMenuSelection = 0;
      return CallHook(HOOK_PROCEED_TO_BOOT);
    }
  }
}

}  // namespace qorv
