#pragma once

#include "gui/controls/widgets/leaf_control.h"

namespace qorv {

// A control whose inner element is filled by one text view.
class CTextControl : public CLeafControl {
 public:
  CElement* GetChildContainer() override { return &TextElement(); }

  CTextView& TextView() const { return view_; }

 protected:
  explicit CTextControl(CElement& parent);

  CElement& TextElement() const { return *view_.GetElement(); }

  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;

  // Sizes the control to its text on the axes for which its attributes ask that.
  void FitToText(int minHeight = 0);
  // Like FitToText, but a control without text takes no room.
  void FitToTextOrCollapse(int minHeight = 0);

 private:
  CTextView& view_;
};

}  // namespace qorv
