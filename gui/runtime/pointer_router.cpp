#include "gui/runtime/pointer_router.h"

#include <cstdlib>

#include "gui/runtime/application.h"

namespace qorv {
namespace {

// How far, along each axis, a release may lie from its press.
constexpr int kClickRadius = 20;

PointerEvent EventFor(const CElement& receiver, kit::Point point, const Ref<CElement>& hit) {
  return {point.X - receiver.GetAbsX(), point.Y - receiver.GetAbsY(), hit.Get()};
}

bool IsClick(std::optional<kit::Point> press, kit::Point release) {
  return press && std::abs(release.X - press->X) <= kClickRadius &&
         std::abs(release.Y - press->Y) <= kClickRadius;
}

}  // namespace

CPointerRouter::CPointerRouter() {
  GetGuiApplication().GetPointerListeners().Add(*this);
  GetGuiApplication().GetKeyListeners().Add(focusManager_);
}

void CPointerRouter::PushRoot(CElement& root) { roots_.emplace_back(&root); }

void CPointerRouter::PopRoot() {
  if (!roots_.empty()) roots_.pop_back();
}

Ref<CElement> CPointerRouter::HitTestAt(kit::Point point) const {
  if (roots_.empty() || !roots_.back()) return nullptr;
  return roots_.back()->ElementAt(point.X, point.Y, HitTest::PointerOpaque);
}

void CPointerRouter::LeaveUnlessHit(const Ref<CElement>& hit, kit::Point point) {
  if (const Ref<CElement> left = hovered_.Lock(); left && left != hit) {
    hovered_ = nullptr;
    left->OnPointerLeave(EventFor(*left, point, hit));
  }
}

void CPointerRouter::Hover(const Ref<CElement>& hit, kit::Point point) {
  if (hit && hit == HitTestAt(point)) {  // Leaving may have changed the screen.
    hovered_ = hit.Get();
    hit->OnPointerHover(EventFor(*hit, point, hit));
  }
}

void CPointerRouter::OnPointerMove(kit::Point point) {
  CancelClick();
  const Ref<CElement> hit = HitTestAt(point);
  LeaveUnlessHit(hit, point);
  if (captured_) {
    captured_->OnDrag(EventFor(*captured_, point, hit));
  } else {
    Hover(hit, point);
  }
}

void CPointerRouter::OnTreeChanged(kit::Point point) {
  if (captured_) return;
  const Ref<CElement> hit = HitTestAt(point);
  if (hit == hovered_.Lock()) return;
  LeaveUnlessHit(hit, point);
  Hover(hit, point);
}

void CPointerRouter::OnPrimaryDown(kit::Point point) {
  primaryHeld_ = true;
  const Ref<CElement> hit = HitTestAt(point);
  if (!hit) return;
  captured_ = hit.Get();
  pressPoint_ = point;
  hit->OnPointerDown(EventFor(*hit, point, hit));
}

void CPointerRouter::OnPrimaryUp(kit::Point point) {
  primaryHeld_ = false;
  const bool isClick = IsClick(std::exchange(pressPoint_, std::nullopt), point);
  // Weak: each handler below may rebuild the screen, and an element that went hears no more.
  const WeakRef<CElement> pressed = std::exchange(captured_, nullptr);
  if (!pressed) return;
  const auto send = [&](CElement* receiver, const CElement* origin, auto handler) {
    const Ref<CElement> hit = HitTestAt(point);
    if (receiver && origin) (receiver->*handler)(EventFor(*origin, point, hit));
  };

  CElement* focused = focusManager_.GetFocusedElement();
  const bool outsideFocus = focused && pressed != focused;
  if (outsideFocus) send(focused, HitTestAt(point).Get(), &CElement::OnPointerUpOutside);
  send(pressed.Get(), pressed.Get(), &CElement::OnPointerUp);
  if (!isClick) return;
  if (outsideFocus) focusManager_.SetFocus(pressed.Get());
  send(pressed.Get(), pressed.Get(), &CElement::OnClick);
}

// While the primary button is held, its press keeps the capture, so that its drag still ends.
void CPointerRouter::CaptureAndSend(void (CElement::*handler)(const PointerEvent&),
                                    kit::Point point) {
  const Ref<CElement> hit = HitTestAt(point);
  if (!hit) return;
  if (!primaryHeld_) captured_ = hit.Get();
  ((*hit).*handler)(EventFor(*hit, point, hit));
}

void CPointerRouter::OnSecondaryDown(kit::Point point) {
  CaptureAndSend(&CElement::OnSecondaryDown, point);
}

void CPointerRouter::OnSecondaryUp(kit::Point point) {
  CaptureAndSend(&CElement::OnSecondaryUp, point);
  if (!primaryHeld_) captured_ = nullptr;
}

void CPointerRouter::OnAuxButton(kit::Point point) {
  if (const Ref<CElement> hit = HitTestAt(point)) hit->OnAuxButton(EventFor(*hit, point, hit));
}

void CPointerRouter::OnExtraButtonA(kit::Point point) {
  CaptureAndSend(&CElement::OnExtraButtonA, point);
}

void CPointerRouter::OnExtraButtonB(kit::Point point) {
  CaptureAndSend(&CElement::OnExtraButtonB, point);
}

void CPointerRouter::OnExtraButtonC(kit::Point point) {
  CaptureAndSend(&CElement::OnExtraButtonC, point);
}

CPointerRouter& GetPointerRouter() {
  static CPointerRouter& router = *new CPointerRouter;
  return router;
}

}  // namespace qorv
