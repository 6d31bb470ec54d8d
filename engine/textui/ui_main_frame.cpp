#include "engine/textui/ui_main_frame.h"

#include <algorithm>

#include "engine/popups/control_colors.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/textui/control_map.h"
#include "engine/textui/scroll_thumb.h"
#include "engine/textui/ui_application.h"
#include "engine/textui/ui_form_control.h"
#include "engine/variables/form_tables.h"
#include "forms/conditions.h"
#include "generated/string_ids.h"
#include "platform/scope_exit.h"

namespace qorv {

namespace {

constexpr size_t kRightMargin = 2;

constexpr efi::IfrStatement Label(StringId prompt, StringId help) {
  return {{efi::IfrOp{}, sizeof(efi::IfrStatement)}, prompt, help};
}

// All that the root page shows.
constinit efi::IfrStatement gExitLabels[] = {
    Label(StringId::LoadFailSafeDefaultsTitle, StringId::LoadFailSafeDefaultsHelp),
    Label(StringId::LoadOptimizedDefaultsTitle, StringId::LoadOptimizedDefaultsHelp),
    Label(StringId::SaveAndExitTitle, StringId::SaveDataHelp),
    Label(StringId::ExitWithoutSavingTitle, StringId::AbandonDataHelp),
    Label(StringId::SaveAndResetTitle, StringId::SaveDataHelp),
    Label(StringId::ResetWithoutSavingTitle, StringId::AbandonDataHelp),
};

ControlColors DefaultColorsOn(uint8_t background) {
  ControlColors colors = gDefaultControlColors;
  colors.TextBackground = colors.FocusBackground = colors.Background = colors.EditBackground =
      background;
  return colors;
}

}  // namespace

void UiMainFrame::RemoveControls() { rows_.clear(); }

void UiMainFrame::AddPageControlsToFrame() {
  const ScopedValue defaults(gDefaultControlColors, DefaultColorsOn(layout_.FrameBackground));
  RemoveControls();
  if (pageId_ == kRootPageId) {
    for (efi::IfrStatement& label : gExitLabels) AddFrameLabelControl(label);
    return;
  }
  for (const SetupControlRecord& record : PageControls(*GetPageRecord(pageId_))) {
    if (IsListTemplate(record)) {
      ForEachListEntry(record, [this](ListEntry entry) { AddControl(*entry.Control, &entry); });
    } else {
      AddControl(record);
    }
  }
}

void UiMainFrame::AddControl(const SetupControlRecord& record, ListEntry* entry) {
  std::unique_ptr<UiControl> control = CreateControl(record, entry);
  if (!control) return;
  control->SetPosition(layout_.FrameLeft + gTextControlIndent, layout_.FrameTop);
  rows_.push_back({entry ? std::move(entry->Control) : ControlCopy(), std::move(control)});
}

void UiMainFrame::AddFrameLabelControl(efi::IfrStatement& label) {
  AddControl(OwnControlRecord(CONTROL_TYPE_LABEL, label));
}

UiControl* UiMainFrame::FindControl(ControlType type, efi::HiiHandle handle,
                                    uint16_t questionId) const {
  for (const Row& row : rows_) {
    const SetupControlRecord& record = row.Control->Record();
    if (record.Type == type && record.Handle == handle && record.QuestionId == questionId)
      return row.Control.get();
  }
  return nullptr;
}

UiControl* UiMainFrame::SelectedControl() const {
  return selected_ && *selected_ < rows_.size() ? rows_[*selected_].Control.get() : nullptr;
}

void UiMainFrame::SelectQuestion(uint16_t questionId) {
  const auto row = std::ranges::find(
      rows_, questionId, [](const Row& row) { return row.Control->Record().QuestionId; });
  TrySelectFrameEntry(row - rows_.begin());
}

void UiMainFrame::ScrollToTop() {
  DropSelection();
  first_ = 0;
}

void UiMainFrame::MeasureFrameContent() {
  const size_t width = layout_.FrameWidth - gTextControlIndent - kRightMargin;
  const UiFrameMetrics metrics{layout_.FrameLeft, layout_.FrameWidth, gTextControlIndent};
  for (Row& row : rows_) {
    row.Height = 0;
    if (!IsShown(*row.Control)) continue;
    row.Control->SetDimensions(width, 1);
    // A control that is taller than the window is cut, or it could never be reached.
    row.Height =
        std::clamp<size_t>(row.Control->GetControlHeight(metrics).value_or(1), 1, WindowRows());
    row.Control->SetDimensions(width, row.Height);
  }
}

size_t UiMainFrame::RowsOf(size_t first, size_t end) const {
  size_t count = 0;
  for (size_t index = first; index < end; ++index) count += rows_[index].Height;
  return count;
}

void UiMainFrame::StartWindowAt(size_t first) {
  first_ = last_ = first;
  while (last_ + 1 < rows_.size() && RowsOf(first_, last_ + 2) <= WindowRows()) ++last_;
}

void UiMainFrame::EndWindowAt(size_t last) {
  size_t first = last;
  while (first > 0 && RowsOf(first - 1, last + 1) <= WindowRows()) --first;
  StartWindowAt(first);
}

// Values decide what is shown and how tall it is, so any of this may have changed since.
void UiMainFrame::SettleWindowAndSelection() {
  MeasureFrameContent();
  StartWindowAt(std::min(first_, rows_.size() - 1));
  if (last_ + 1 == rows_.size()) EndWindowAt(last_);
  if (selected_ && !TrySelectFrameEntry(*selected_)) DropSelection();
  if (!selected_) {
    SelectInWindow(first_, Direction::Down);
  } else if (*selected_ < first_) {
    StartWindowAt(*selected_);
  } else if (*selected_ > last_) {
    EndWindowAt(*selected_);
  }
}

Status UiMainFrame::Draw() {
  if (UiControl* selected = SelectedControl(); selected && selected->IsActive()) {
    IgnoreStatus(selected->Draw());
    return Status::Success;
  }
  // With the scroll bar's column.
  for (size_t row = 0; row < WindowRows(); ++row)
    gScreenBuffer.Blank(CellAt(layout_.FrameLeft, layout_.FrameTop + row), layout_.FrameWidth + 1,
                        layout_.Attribute());
  MarkScreenRowsDirty(layout_.FrameTop, layout_.FrameTop + WindowRows() - 1);
  if (rows_.empty()) return Status::Unsupported;

  SettleWindowAndSelection();
  for (size_t index = first_; index <= last_; ++index) {
    if (rows_[index].Height == 0) continue;
    UiControl& control = *rows_[index].Control;
    control.SetPosition(control.Column(), layout_.FrameTop + RowsOf(first_, index));
    IgnoreStatus(control.Draw());
  }
  if (RowsOf(0, rows_.size()) > WindowRows()) DrawScrollBar();
  return Status::Success;
}

void UiMainFrame::DrawScrollBar() const {
  const ScrollThumb thumb = PlaceScrollThumb(layout_, {.Total = RowsOf(0, rows_.size()),
                                                       .BeforeFirst = RowsOf(0, first_),
                                                       .BeforeLast = RowsOf(0, last_),
                                                       .AfterLast = RowsOf(last_ + 1, rows_.size()),
                                                       .StartsAtFirstControl = first_ == 0});
  for (size_t row = 0; row < WindowRows(); ++row) {
    char16_t mark = row > thumb.Start && row < thumb.End ? glyph::kFullBlock : glyph::kLightShade;
    if (row == 0) mark = glyph::kUpTriangle;
    if (row + 1 == WindowRows()) mark = glyph::kDownTriangle;
    WriteScreenText(layout_.FrameLeft + layout_.FrameWidth, layout_.FrameTop + row, {&mark, 1},
                    layout_.Attribute());
  }
}

bool UiMainFrame::TrySelectFrameEntry(size_t index) {
  if (index >= rows_.size() || Failed(rows_[index].Control->SetFocus(true))) return false;
  if (selected_ != index) DropSelection();
  selected_ = index;
  return true;
}

void UiMainFrame::DropSelection() {
  if (UiControl* selected = SelectedControl()) IgnoreStatus(selected->SetFocus(false));
  selected_.reset();
}

bool UiMainFrame::SelectInWindow(size_t start, Direction direction) {
  // Going up from the first control wraps the index around, which leaves the window too.
  for (size_t index = start; IsInWindow(index); direction == Direction::Down ? ++index : --index) {
    if (TrySelectFrameEntry(index)) return true;
  }
  return false;
}

Status UiMainFrame::HandleAction(UiActionRecord& action) {
  if (rows_.empty()) return Status::Unsupported;
  if (action.Type == UI_ACTION_KEY) return HandleKey(action);
  if (action.Type != UI_ACTION_TIMER) return Status::Unsupported;
  bool refreshed = false;
  for (const Row& row : rows_) refreshed |= Succeeded(row.Control->HandleAction(action));
  return refreshed ? Status::Success : Status::Unsupported;
}

Status UiMainFrame::HandleKey(UiActionRecord& action) {
  if (UiControl* selected = SelectedControl();
      selected && Succeeded(selected->HandleAction(action)))
    return Status::Success;
  const SetupActionCode code = action.Code();
  const bool hasEffect = code != SETUP_ACTION_NONE || gUiApplication->FindSetupHotKey(action.Key);
  if (hasEffect && CheckPageInconsistency(*GetPageRecord(pageId_))) {
    action = {};
    return Status::Success;
  }
  // The control may just have committed a value that shows or hides others.
  MeasureFrameContent();
  StartWindowAt(std::min(first_, rows_.size() - 1));
  switch (code) {
    case SETUP_ACTION_UP: return MoveFrameSelection(Direction::Up);
    case SETUP_ACTION_DOWN: return MoveFrameSelection(Direction::Down);
    case SETUP_ACTION_HOME: StartWindowAt(0); [[fallthrough]];
    case SETUP_ACTION_PAGE_UP: ScrollFrameUp(); break;
    case SETUP_ACTION_END: EndWindowAt(rows_.size() - 1); [[fallthrough]];
    case SETUP_ACTION_PAGE_DOWN: ScrollFrameDown(); break;
    default: return Status::Unsupported;
  }
  return Status::Success;
}

Status UiMainFrame::MoveFrameSelection(Direction direction) {
  if (RowsOf(0, rows_.size()) == 0) return Status::Unsupported;
  const bool down = direction == Direction::Down;
  const auto next = [down](size_t index) { return down ? index + 1 : index - 1; };
  if (selected_ && SelectInWindow(next(*selected_), direction)) return Status::Success;

  size_t beyond = next(down ? last_ : first_);
  while (beyond < rows_.size() && rows_[beyond].Height == 0) beyond = next(beyond);
  if (beyond < rows_.size()) {
    down ? EndWindowAt(beyond) : StartWindowAt(beyond);
    SelectInWindow(beyond, direction);
  } else {
    down ? StartWindowAt(0) : EndWindowAt(rows_.size() - 1);
    SelectInWindow(down ? first_ : last_, direction);
  }
  if (selected_ && !IsInWindow(*selected_)) DropSelection();
  return Status::Success;
}

void UiMainFrame::ScrollFrameUp() {
  DropSelection();
  if (first_ > 0) EndWindowAt(first_ - 1);
  SelectInWindow(first_, Direction::Down);
}

void UiMainFrame::ScrollFrameDown() {
  DropSelection();
  if (last_ + 1 < rows_.size()) StartWindowAt(last_ + 1);
  if (last_ + 1 == rows_.size()) EndWindowAt(last_);
  SelectInWindow(last_, Direction::Up);
}

}  // namespace qorv
