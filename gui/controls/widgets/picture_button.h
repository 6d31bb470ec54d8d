// The buttons that consist of images alone. Both report CONTROL_EVENT_SELECT.
#pragma once

#include "gui/controls/widgets/image_box.h"

namespace qorv {

// Shows a second image while it has the focus or, given any hover image, while it is hovered.
class CPictureButton final : public CImageBox {
 public:
  explicit CPictureButton(CElement& parent) : CImageBox(parent) {}

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override { return ActivateOnEnter(action); }
  // Reports the selection, then shows the look that the handler left.
  void Activate() override;
  void UpdateVisualState() override;
};

// Shows one image in every state and answers only the pointer.
class CCrossFadeButton final : public CImageBox {
 public:
  explicit CCrossFadeButton(CElement& parent) : CImageBox(parent) {}

  void OnClick(const PointerEvent& event) override;
  CElement* GetChildContainer() override { return GetElement(); }
  void UpdateVisualState() override {}

 private:
  void OnAttributesTaken() override;
};

}  // namespace qorv
