#include "gui/controls/widgets/list_box.h"

#include <algorithm>

#include "gui/controls/layouts/list_layout.h"
#include "gui/controls/widgets/item_text_markup.h"
#include "gui/controls/widgets/parts.h"
#include "gui/runtime/application.h"
#include "gui/runtime/scale.h"
#include "gui/runtime/text_measure.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

constexpr int kMaxPageRows = 10;
constexpr int kBorderWidth = 1;
constexpr int kColumnGap = 30;

// A colour of the rows, with the attribute that sets it for the rows and the one, if any, that
// sets the box's own colour of the same name.
struct RowColor {
  kit::Color ControlStyle::*Field;
  std::optional<Id> ForRows;
  std::optional<Id> ForBox;
};
constexpr RowColor kRowColors[] = {
    {&ControlStyle::TextColor, Id::RowTextColor, Id::ListTextColor},
    {&ControlStyle::BackgroundColor, Id::RowBackgroundColor, Id::ListBackgroundColor},
    {&ControlStyle::TextColorFocused, Id::RowTextColorFocused, Id::ListTextColorFocused},
    {&ControlStyle::BackgroundColorFocused, Id::RowBackgroundColorFocused,
     Id::ListBackgroundColorFocused},
    {&ControlStyle::TextColorHover, Id::RowTextColorHover, Id::ListTextColorHover},
    {&ControlStyle::BackgroundColorHover, Id::RowBackgroundColorHover,
     Id::ListBackgroundColorHover},
    {&ControlStyle::TextColorHoverFocused, Id::RowTextColorHoverFocused, {}},
    {&ControlStyle::BackgroundColorHoverFocused, Id::RowBackgroundColorHoverFocused, {}},
    {&ControlStyle::TextColorGrayed, {}, Id::TextColorGrayed},
};

}  // namespace

CListBox::CListBox(CElement& parent)
    : CControl(parent),
      scrollView_(CreateWidget<CScrollView>(InnerElement(), MoveAxes::Vertical)),
      viewport_(*scrollView_.GetElement()),
      content_(viewport_.CreateChild()) {
  content_.SetAutoHeight(true);
  content_.SetLayoutManager(MakeRef<CListLayout>(Axis::Vertical));
  scrollView_.SetContent(content_);

  rowStyle_.TextColor = 0;
  Style.TextColor = kit::kWhite;
  BorderColor = kit::kWhite;
  FillColor = kit::kBlack;
  GetElement()->SetShadowEnabled(true);
  GetElement()->SetBorderEnabled(true);
  GetElement()->SetFillEnabled(true);
}

void CListBox::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    switch (attribute.Id) {
      case Id::Height: givenHeight_ = attribute.AsInt(); break;
      case Id::BorderColor: BorderColor = attribute.AsColor(); break;
      case Id::FillColor: FillColor = attribute.AsColor(); break;
      case Id::ListAutoSize: fitsRows_ = attribute.AsFlag(); break;
      case Id::CancelOnOutsideRelease: cancelOnOutsideRelease_ = attribute.AsFlag(); break;
      default: TakeRowAttribute(attribute);
    }
  }
}

void CListBox::TakeRowAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == Id::RowPadding) rowPadding_ = attribute.AsInt();
  if (attribute.Id == Id::Font) Style.FontGuid = attribute.AsGuid();
  if (attribute.Id == Id::FontSize) Style.FontSize = attribute.AsInt();
  for (const RowColor& color : kRowColors) {
    if (attribute.Id == color.ForRows) rowStyle_.*color.Field = attribute.AsColor();
    if (attribute.Id == color.ForBox) Style.*color.Field = attribute.AsColor();
  }
}

void CListBox::SetValue(ControlValue value) {
  CControl::SetValue(std::move(value));
  const auto* options = std::get_if<OptionList>(&GetValue());
  if (options == nullptr) return;

  const size_t count = options->Texts.size() - (FindItemTextMarkup(*options) ? 1 : 0);
  for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetElement()->RemoveFromParent();
  while (rows_.size() < count) AddRow();
  const int column = ColumnOf(options->Texts);
  for (size_t i = 0; i < count; ++i) {
    rows_[i]->TextView().TabStop = column;
    rows_[i]->SetData(options->Texts[i]);
  }
  content_.FitToContent();

  FitHeight();
  SetCursor(cursor_);
  JumpToCursor();
}

// Texts that hold a TAB show what follows it in one column, a gap after the widest text before it.
int CListBox::ColumnOf(std::span<const std::u16string> texts) const {
  if (rows_.empty()) return 0;
  const kit::Paint paint = rows_.front()->TextView().GetTextPaint();
  int widest = 0;
  for (const std::u16string& text : texts) {
    const size_t tab = text.find(u'\t');
    if (tab != text.npos) widest = std::max(widest, MeasureTextWidth(text.substr(0, tab), paint));
  }
  return widest > 0 ? widest + ScaleX(kColumnGap) : 0;
}

void CListBox::AddRow() {
  auto& row = CreateWidget<CListItem>(content_, content_.GetWidth());
  row.InsetY = rowPadding_;
  row.InnerElement().SetY(rowPadding_);
  for (const RowColor& color : kRowColors) {
    const kit::Color forRows = rowStyle_.*color.Field;
    row.Style.*color.Field = forRows != 0 ? forRows : Style.*color.Field;
  }
  if (Style.FontSize != 0) row.TextView().TextSize = Style.FontSize;
  row.TextView().FontGuid = Style.FontGuid;
  row.SetValueKind(ValueKind::String);
  row.SetCallback(MakeControlCallback(
                      *this, [this](uint32_t index) { OnRowActivated(static_cast<int>(index)); }),
                  GetRowCount());
  row.UpdateVisualState();
  rows_.push_back(&row);
}

void CListBox::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* index = std::get_if<uint64_t>(&GetData());
  if (index == nullptr || GetValueKind() != ValueKind::OneOf) return;
  selected_ = static_cast<uint16_t>(*index);
  if (selected_ >= GetRowCount()) return;
  SetCursor(selected_);
  JumpToCursor();
}

// Geometry.

int CListBox::FrameWidth() const { return ShadowSize + kBorderWidth; }

int CListBox::PageRows() const { return std::min(GetRowCount(), kMaxPageRows); }

void CListBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  ArrangeViewport();
}

void CListBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  ArrangeViewport();
}

void CListBox::ArrangeViewport() {
  const int frame = FrameWidth();
  MoveTo(viewport_, {frame, frame});
  SetElementSize(viewport_, InnerElement().GetWidth() - 2 * frame,
                 InnerElement().GetHeight() - 2 * frame);
  SetElementWidth(content_, viewport_.GetWidth());
  for (CListItem* row : rows_) SetElementWidth(*row->GetElement(), content_.GetWidth());
}

void CListBox::LimitHeight(int height) {
  heightLimit_ = height;
  FitHeight();
}

void CListBox::FitHeight() {
  const int frame = 2 * (FrameWidth() + InsetY);
  int height = 0;
  if (fitsRows_) {
    for (int row = 0; row < PageRows(); ++row) height += rows_[row]->GetElement()->GetHeight();
    if (heightLimit_) height = std::min(height, WholeRowsWithin(*heightLimit_ - frame));
  } else {
    height = WholeRowsWithin(givenHeight_.value_or(0));
  }
  if (height > 0) SetElementHeight(*GetElement(), height + frame);
}

// A box is no taller than the whole rows that it shows from the first, so that none shows in part
// beneath them. Rows that the list has not got count as tall as its last one, so that the box keeps
// its height when the list becomes shorter.
int CListBox::WholeRowsWithin(int height) const {
  int whole = 0;
  for (size_t row = 0;; ++row) {
    const int rowHeight =
        rows_.empty() ? 0 : rows_[std::min(row, rows_.size() - 1)]->GetElement()->GetHeight();
    if (rowHeight <= 0) return height;
    if (whole + rowHeight > height) return whole > 0 ? whole : height;
    whole += rowHeight;
  }
}

std::optional<ViewportEdge> CListBox::EdgeHiding(int row) const {
  const CElement& element = *rows_[row]->GetElement();
  if (element.GetAbsY() < viewport_.GetAbsY()) return ViewportEdge::Near;
  if (AbsEndAlong(element, Axis::Vertical) > AbsEndAlong(viewport_, Axis::Vertical)) {
    return ViewportEdge::Far;
  }
  return std::nullopt;
}

void CListBox::SettleScrolling() {
  scrollView_.StopFling();
  FinishSlide();
}

// Also takes back what a list that has become shorter was scrolled too far.
void CListBox::JumpToCursor() {
  SettleScrolling();
  const int furthest = std::min(viewport_.GetHeight() - content_.GetHeight(), 0);
  MoveAlong(content_, Axis::Vertical, std::clamp(content_.GetY(), furthest, 0));
  if (rows_.empty()) return;
  if (const auto edge = EdgeHiding(cursor_)) {
    PlaceNearImmediate(content_, *rows_[cursor_]->GetElement(), viewport_, 0, *edge);
  }
}

// The cursor.

void CListBox::SetCursor(int row) {
  cursor_ = std::clamp(row, 0, std::max(GetRowCount() - 1, 0));
  MarkCursor(cursorMarked_);
}

void CListBox::MarkCursor(bool marked) {
  cursorMarked_ = marked;
  for (int index = 0; index < GetRowCount(); ++index) {
    rows_[index]->ShowAsCursor(marked && index == cursor_);
  }
}

void CListBox::MoveCursor(int row) {
  cursorMarked_ = true;
  SetCursor(row);
  if (rows_.empty()) return;
  if (const auto edge = EdgeHiding(cursor_)) {
    PlaceNear(content_, *rows_[cursor_]->GetElement(), viewport_, 0, Axis::Vertical, *edge);
  }
}

void CListBox::ShowSelectedRow() {
  cursorMarked_ = true;
  SetCursor(selected_);
  JumpToCursor();
}

void CListBox::OnFocusIn() {
  CControl::OnFocusIn();
  MarkCursor(true);
}

void CListBox::OnFocusOut() {
  CControl::OnFocusOut();
  MarkCursor(false);
}

// Input.

bool CListBox::OnKey(SetupActionCode action) {
  const auto hold = KeepAlive();
  SettleScrolling();  // Which rows are in view must not depend on how fast the keys come.
  switch (action) {
    case SETUP_ACTION_UP: MoveCursor(cursor_ - 1); return true;
    case SETUP_ACTION_DOWN: MoveCursor(cursor_ + 1); return true;
    case SETUP_ACTION_HOME: MoveCursor(0); return true;
    case SETUP_ACTION_END: MoveCursor(GetRowCount() - 1); return true;
    case SETUP_ACTION_PAGE_UP: PageUp(); return true;
    case SETUP_ACTION_PAGE_DOWN: PageDown(); return true;
    case SETUP_ACTION_PLUS: StepSelection(1); return true;
    case SETUP_ACTION_MINUS: StepSelection(-1); return true;
    case SETUP_ACTION_ESCAPE: Cancel(); return true;
    case SETUP_ACTION_TAB: return CControl::OnKey(action);
    case SETUP_ACTION_ENTER:
      if (!rows_.empty()) OnRowActivated(cursor_);
      return true;
    default: return false;
  }
}

void CListBox::PageUp() {
  for (int row = std::min(cursor_, GetRowCount() - 1); row >= 0; --row) {
    if (EdgeHiding(row) == ViewportEdge::Near) return MoveCursor(row - PageRows() + 1);
  }
}

void CListBox::PageDown() {
  for (int row = cursor_; row < GetRowCount(); ++row) {
    if (EdgeHiding(row) == ViewportEdge::Far) return MoveCursor(row + PageRows() - 1);
  }
}

// Chooses the neighbouring row even for a box that is not focusable, as a closed drop-down's is.
void CListBox::StepSelection(int direction) {
  if (rows_.empty()) return;
  selected_ = (cursor_ + direction + GetRowCount()) % GetRowCount();
  SetCursor(selected_);
  JumpToCursor();

  const bool wasFocusable = GetElement()->GetFocusable();
  GetElement()->SetFocusable(true);
  OnRowActivated(cursor_);
  if (!wasFocusable) GetElement()->SetFocusable(false);
}

void CListBox::Cancel() {
  if (GetElement()->GetFocusable()) Report(CONTROL_EVENT_CANCEL);
  SetCursor(selected_);
  JumpToCursor();
}

void CListBox::OnPointerUpOutside(const PointerEvent& event) {
  // The rows are controls of their own, so a release on one of them arrives here too.
  if (event.Hit != nullptr && IsInside(*event.Hit, *GetElement())) return;
  if (cancelOnOutsideRelease_ && GetElement()->GetFocusable()) Report(CONTROL_EVENT_CANCEL);
}

void CListBox::OnRowActivated(int row) {
  if (!HasEventHandler() || !GetElement()->GetFocusable() || !AcceptsInput()) return;
  SetCursor(row);
  gModalPopupChoice = static_cast<uint16_t>(row);
  if (gModalDialogActive) {
    gModalPopupChosen = true;
    GetGuiApplication().EndModal();
  } else {
    Report(CONTROL_EVENT_SELECT, static_cast<uint64_t>(row));
  }
}

}  // namespace qorv
