#pragma once

#include "gui/controls/control.h"
#include "gui/runtime/text_view.h"

namespace qorv {

// The base of the controls that hold no other nodes. It updates the look whenever the pointer, the
// focus or the state changes, and ignores the pointer while the control is grayed or hidden.
class CLeafControl : public CControl {
 public:
  explicit CLeafControl(CElement& parent) : CControl(parent) {}

  void OnPointerHover(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void SetAttributes(ControlAttributeList attributes) override;
  void SetState(ControlState state) override;

 protected:
  static constexpr int kDefaultTextSize = 20;

  CElement& Element() const { return *GetElement(); }

  // The two halves of a subclass's SetAttributes: one call for each entry, then one for the rest.
  virtual void TakeAttribute(const ControlAttribute& /*attribute*/) {}
  virtual void OnAttributesTaken() {}
  // Places the control's parts in the inner element, whose size has just been set.
  virtual void ArrangeParts() {}
  // The pointer has come or gone, and the look has followed.
  virtual void OnHoverChanged(const PointerEvent& /*event*/) {}

  void PassHoverToParent(const PointerEvent& event);
  // For OnKey: Enter activates the control, other keys navigate.
  bool ActivateOnEnter(SetupActionCode action);
  void ReportIfClickable(ControlEventCode code, const ControlEventValue& value = {});

  // Gives the view the style's font and size, where it has them.
  void ApplyFont(CTextView& view) const;
  void ApplyTextColor(CElement& text, VisualState state) const;
  // Unlike the other looks, the normal one also applies "no background".
  void ApplyBackground(VisualState state);
  void SetPanelColors(kit::Color border, kit::Color fill);

  // The auto-size attributes. A leaf control follows its text by its own rule; on the element they
  // would make it follow the inner element, which in turn follows the element.
  bool FitsWidthToText() const { return fitsWidthToText_; }
  bool FitsHeightToText() const { return fitsHeightToText_; }
  void SetFitsHeightToText(bool fits) { fitsHeightToText_ = fits; }

 private:
  bool TakeAutoSize(const ControlAttribute& attribute);

  bool fitsWidthToText_ = false;
  bool fitsHeightToText_ = false;
};

}  // namespace qorv
