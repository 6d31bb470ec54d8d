#pragma once

#include <optional>
#include <vector>

#include "gui/runtime/focus_manager.h"
#include "gui/runtime/input_listeners.h"

namespace qorv {

// Turns the pointer's moves and buttons into hovers, drags and clicks of elements.
class CPointerRouter final : public IPointerListener {
 public:
  CPointerRouter();

  // Hit tests start at this element from now on; the previous root goes onto a stack.
  void PushRoot(CElement& root);
  void PopRoot();

  CFocusManager& GetFocusManager() { return focusManager_; }
  CElement* GetCapturedElement() const { return captured_.Get(); }
  CElement* GetHoveredElement() const { return hovered_.Get(); }

  // The next release is no click.
  void CancelClick() { pressPoint_.reset(); }

  void OnPointerMove(kit::Point point) override;
  void OnPrimaryDown(kit::Point point) override;
  void OnPrimaryUp(kit::Point point) override;
  void OnSecondaryDown(kit::Point point) override;
  void OnSecondaryUp(kit::Point point) override;
  void OnAuxButton(kit::Point point) override;
  void OnExtraButtonA(kit::Point point) override;
  void OnExtraButtonB(kit::Point point) override;
  void OnExtraButtonC(kit::Point point) override;
  // Forgets the hovered element without telling it.
  void ResetHover() override { hovered_ = nullptr; }
  // What lies under a pointer at rest may have changed: it is hovered now, as if the pointer had
  // moved there. A press or a drag goes on as it was.
  void OnTreeChanged(kit::Point point);

 private:
  Ref<CElement> HitTestAt(kit::Point point) const;
  // The hovered element hears that the pointer has left it, unless it is `hit`.
  void LeaveUnlessHit(const Ref<CElement>& hit, kit::Point point);
  void Hover(const Ref<CElement>& hit, kit::Point point);
  void CaptureAndSend(void (CElement::*handler)(const PointerEvent&), kit::Point point);

  std::vector<WeakRef<CElement>> roots_;
  WeakRef<CElement> captured_;
  WeakRef<CElement> hovered_;
  std::optional<kit::Point> pressPoint_;  // Set while a release would be a click.
  bool primaryHeld_ = false;
  CFocusManager focusManager_;
};

CPointerRouter& GetPointerRouter();

}  // namespace qorv
