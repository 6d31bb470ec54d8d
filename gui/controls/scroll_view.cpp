#include "gui/controls/scroll_view.h"

#include <algorithm>

#include "gui/controls/control.h"

namespace qorv {
namespace {

constexpr int kThumbFromRightEdge = 10;
constexpr int kThumbWidth = 3;
constexpr int kShortestThumb = 10;

// The lowest position that the content may have.
int ScrollLimit(const CElement& viewport, const CElement& content, Axis axis) {
  const int limit = std::min(SizeAlong(viewport, axis) - SizeAlong(content, axis), 0);
  // Content that is one pixel too large must not be taken for having no limit.
  return limit == kNoLimit ? limit - 1 : limit;
}

}  // namespace

CScrollView::CScrollView(CElement& parent, MoveAxes mode)
    : CWidget(parent), mover_(mode), thumb_(GetElement()->CreateChild()) {
  GetElement()->SetClipChildren(true);
  GetElement()->SetPointerOpaque(true);
  thumb_.SetVisible(false);
  thumb_.SetExcludeFromLayout(true);
  thumb_.SetBackgroundColor(kit::kWhite);
  thumb_.SetWidth(kThumbWidth);
  mover_.MaxX = mover_.MaxY = mover_.FlingMaxX = mover_.FlingMaxY = 0;
}

void CScrollView::SetContent(CElement& content) {
  mover_.Element = mover_.FlingElement = content_ = &content;
  content.AddEventHandler(MakeEventListener(*this, &CScrollView::UpdateLimits),
                          kEventWidth | kEventHeight);
  content.AddEventHandler(MakeEventListener(*this, &CScrollView::PlaceThumb), kEventY);
  GetElement()->BringChildToFront(thumb_);
  UpdateLimits();
}

void CScrollView::OnPointerDown(const PointerEvent&) {
  // The event's own position counts from the row that was pressed.
  const kit::Point pointer = GetGuiApplication().GetPointerPosition();
  mover_.InverseY = thumb_.GetVisible() && thumb_.ContainsPoint(pointer.X - 1, pointer.Y - 1);
  mover_.Stop();
}

void CScrollView::OnPointerUp(const PointerEvent& event) {
  // The thumb moves against the content, so its speed would throw the content the wrong way.
  mover_.InverseY ? mover_.EndDrag() : mover_.Fling();
  CWidget::OnPointerUp(event);
}

void CScrollView::OnCommand(Command command) {
  if (ActionOfCommand(command) || command == NAV_SHOW_FOCUSED || command == CHILD_SIZE_CHANGED ||
      command == CHILD_FOCUS_IN || command == CHILD_FOCUS_OUT) {
    GetElement()->SendCommandToAncestor(command);
  }
}

void CScrollView::UpdateLimits() {
  if (!content_) return;
  const kit::Point limit = {ScrollLimit(*GetElement(), *content_, Axis::Horizontal),
                            ScrollLimit(*GetElement(), *content_, Axis::Vertical)};
  // Content that has shrunk would leave the end of the viewport empty.
  if (limit.X > mover_.MinX) {
    MoveAlong(*content_, Axis::Horizontal, std::max(content_->GetX(), limit.X));
  }
  if (limit.Y > mover_.MinY) {
    MoveAlong(*content_, Axis::Vertical, std::max(content_->GetY(), limit.Y));
  }
  mover_.MinX = mover_.FlingMinX = limit.X;
  mover_.MinY = mover_.FlingMinY = limit.Y;
  PlaceThumb();
}

void CScrollView::PlaceThumb() {
  const int view = GetElement()->GetHeight();
  const int height = content_ ? content_->GetHeight() : 0;
  const bool shown = mover_.Mode != MoveAxes::Horizontal && view > 0 && height > view;
  if (thumb_.GetVisible() != shown) thumb_.SetVisible(shown);
  if (!shown) return;

  const auto inView = [&](int64_t pixels) { return static_cast<int>(pixels * view / height); };
  const int length = std::max(view - inView(height - view), kShortestThumb);
  const int top = std::max(std::min(-inView(content_->GetY()), view - length), 0);
  MoveTo(thumb_, {GetElement()->GetWidth() - kThumbFromRightEdge, top});
  ResizeAlong(thumb_, Axis::Vertical, length);
}

}  // namespace qorv
