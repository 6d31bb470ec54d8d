#include "engine/popups/ui_subtitle_control.h"

#include <algorithm>

#include "engine/popups/control_colors.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "forms/conditions.h"
#include "forms/questions.h"

namespace qorv {
namespace {

constexpr size_t kRightMargin = 2;

}  // namespace

Status UiSubtitleControl::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiControl::Initialize(record));
  background_ = InvokeGetControlColorsHook().TextBackground;
  foreground_ = 0;
  alignment_ = TextAlignment::Left;
  scrollOffset_ = 0;
  refreshCountdown_ = record.RefreshInterval();
  return Status::Success;
}

std::vector<std::u16string> UiSubtitleControl::Lines() const {
  return WrapTextLines(text_ ? *text_ : HiiText(record_.Handle, GetTitleToken(record_.Opcode)),
                       width_);
}

void UiSubtitleControl::SetText(std::u16string text) {
  if (text_ != text) scrollOffset_ = 0;
  text_ = std::move(text);
}

void UiSubtitleControl::DrawScrollMarks(size_t overflow, uint8_t attribute) const {
  if (scrollOffset_ > 0)
    WriteScreenText(column_ + width_, row_, {&glyph::kUpTriangle, 1}, attribute);
  if (scrollOffset_ < overflow)
    WriteScreenText(column_ + width_, row_ + height_ - 1, {&glyph::kDownTriangle, 1}, attribute);
}

Status UiSubtitleControl::Draw() {
  const ConditionResult condition = EvaluateControlConditions(record_);
  if (condition != CONDITION_NONE && condition != CONDITION_GRAYOUT) return Status::Unsupported;
  const uint8_t attribute =
      condition == CONDITION_GRAYOUT ? background_ | text_color::kDarkGrey : Attribute();

  const std::vector<std::u16string> lines = Lines();
  lineCount_ = lines.size();
  const size_t overflow = scrollable_ ? Less(lineCount_, height_) : 0;
  scrollOffset_ = std::min(scrollOffset_, overflow);

  // The column right of a help frame shows where its text goes on.
  const std::u16string blank(width_ + (scrollable_ ? 1 : 0), u' ');
  for (size_t i = 0; i < height_; ++i) {
    WriteScreenText(column_, row_ + i, blank, attribute);
    if (scrollOffset_ + i >= lineCount_) continue;
    WriteScreenTextAligned(column_, column_ + width_, row_ + i, alignment_,
                           lines[scrollOffset_ + i], attribute);
  }
  DrawScrollMarks(overflow, attribute);
  MarkRowsDirty();
  if (overflow != 0) FlushScreenBuffer();
  return lines.empty() ? Status::OutOfResources : Status::Success;
}

Status UiSubtitleControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_KEY && scrollable_) return Scroll(action.Code());
  if (action.Type != UI_ACTION_TIMER || refreshCountdown_ == 0) return Status::Unsupported;
  if (--refreshCountdown_ != 0) return Status::Unsupported;
  refreshCountdown_ = record_.RefreshInterval();
  return Status::Success;
}

Status UiSubtitleControl::Scroll(SetupActionCode code) {
  if (code != SETUP_ACTION_KEY_K && code != SETUP_ACTION_KEY_M) return Status::Unsupported;
  scrollOffset_ = code == SETUP_ACTION_KEY_K ? Less(scrollOffset_, 1) : scrollOffset_ + 1;
  return Draw();
}

std::optional<size_t> UiSubtitleControl::GetControlHeight(const UiFrameMetrics& frame) {
  width_ = Less(frame.Width, frame.ControlIndent + kRightMargin);
  return Lines().size();
}

Status UiSubtitleControl::SetStyle(TextAlignment alignment) {
  if (alignment > TextAlignment::Right) return Status::InvalidParameter;
  alignment_ = alignment;
  return Status::Success;
}

}  // namespace qorv
