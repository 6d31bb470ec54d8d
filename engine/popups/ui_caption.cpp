#include "engine/popups/ui_caption.h"

#include "engine/popups/control_colors.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_format.h"
#include "platform/efi/ifr.h"

namespace qorv {
namespace {

// What a box that is too wide for the screen leaves free.
constexpr size_t kScreenMargin = 10;
constexpr size_t kTitleRows = 2;

bool HasOpcode(const SetupControlRecord& record, efi::IfrOp op) {
  return record.Opcode != nullptr && record.Opcode->Op == op;
}

}  // namespace

Status UiCaption::SetFocus(bool focused) {
  focused_ = focused;
  return Status::Success;
}

void UiCaption::Abandon() {
  if (backdrop_) backdrop_->Abandon();
  Hide();
}

void UiCaption::UsePopupColors() {
  const ControlColors colors = InvokeGetControlColorsHook();
  foreground_ = colors.PopupForeground;
  background_ = colors.PopupBackground;
}

size_t UiCaption::RowsAbove() const { return textBelow_ && title_ ? kTitleRows : 0; }

size_t UiCaption::RowsAround() const {
  const size_t lines = textBelow_ ? SplitLines(*textBelow_).size() : 0;
  return RowsAbove() + (lines != 0 ? lines + 1 : 0);
}

Status UiCaption::Draw() {
  if (!backdrop_) backdrop_.emplace(*this);
  if (width_ > TextColumns) width_ = Less(TextColumns, kScreenMargin);
  column_ = (TextColumns - width_) / 2;
  row_ = std::max(Less(TextRows, height_) / 2, RowsAbove());

  const size_t top = row_ - RowsAbove();
  const size_t rows = height_ + RowsAround();
  DrawBox(column_, top, width_, rows, Attribute(), BoxStyle::FramedAndShadowed);
  if (RowsAbove() != 0) DrawBoxSeparator(column_, row_, width_);
  if (title_) FormatText(RowsAbove() != 0 ? row_ - 1 : row_);
  if (RowsAround() != RowsAbove()) DrawTextBelow();

  // The last of these rows is the shadow's.
  backdrop_->Cover(top, top + rows);
  MarkScreenRowsDirty(top, top + rows);
  return Status::Success;
}

void UiCaption::FormatText(size_t row) const {
  const bool isString = HasOpcode(record_, efi::IfrOp::String);
  const bool plain =
      record_.Type == CONTROL_TYPE_ONE_OF || isString || HasOpcode(record_, efi::IfrOp::Ref);
  const std::u16string title = plain ? StripEscapeSequencesCopy(*title_) : *title_;
  if (isString || HasOpcode(record_, efi::IfrOp::Password)) {
    return PrintWrappedText(column_ + 2, row, Less(width_, 3), height_, title, Attribute());
  }
  const size_t room = Less(width_, 4);
  const std::u16string text = u' ' + Abbreviate(title, room, Less(room, 3)) + u' ';
  WriteScreenTextAligned(column_, column_ + width_, row, TextAlignment::Center, text,
                         kKeepAttribute);
}

void UiCaption::DrawTextBelow() const {
  size_t row = row_ + height_ - 1;
  DrawBoxSeparator(column_, row, width_);
  for (const std::u16string_view line : SplitLines(*textBelow_)) {
    WriteScreenTextAligned(column_, column_ + width_, ++row, TextAlignment::Center,
                           Abbreviate(line, Less(width_, 2), Less(width_, 5)), kKeepAttribute);
  }
}

}  // namespace qorv
