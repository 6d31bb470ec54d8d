#include "engine/popups/ui_control.h"

#include "engine/screen/screen_buffer.h"

namespace qorv {

Status UiControl::Initialize(const SetupControlRecord& record) {
  if (record.Opcode == nullptr || !record.Has(CONTROL_FLAG_VISIBLE)) return Status::Unsupported;
  record_ = record;
  return Status::Success;
}

void UiControl::SetPosition(size_t column, size_t row) {
  column_ = column;
  row_ = row;
}

void UiControl::SetDimensions(size_t width, size_t height) {
  width_ = width;
  height_ = height;
}

void UiControl::SetAttributes(uint8_t foreground, uint8_t background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

bool UiControl::Contains(const MouseClickRecord& click) const {
  return click.Column >= column_ && click.Column < column_ + width_ && click.Row >= row_ &&
         click.Row < row_ + height_;
}

void UiControl::MarkRowsDirty() const {
  if (height_ != 0) MarkScreenRowsDirty(row_, row_ + height_ - 1);
}

}  // namespace qorv
