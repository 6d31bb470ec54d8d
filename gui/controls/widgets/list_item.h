#pragma once

#include "gui/controls/widgets/control_callback.h"
#include "gui/controls/widgets/text_label.h"

namespace qorv {

// One row of a list: a label, as high as its text, that tells its list when it is clicked.
class CListItem : public CTextLabel {
 public:
  CListItem(CElement& parent, int width);

  // Activating the row invokes the callback with `value`.
  void SetCallback(Ref<IControlCallback> callback, uint32_t value);

  void OnClick(const PointerEvent&) override { Activate(); }
  void Activate() override;

  // A list holds the real focus and only lends its cursor row the look of it.
  void ShowAsCursor(bool isCursor);

 private:
  Ref<IControlCallback> callback_;
  uint32_t callbackValue_ = 0;
};

// A row that stands alone on a screen, takes the focus and reports CONTROL_EVENT_SELECT.
class CActionListItem final : public CListItem {
 public:
  explicit CActionListItem(CElement& parent) : CListItem(parent, parent.GetWidth()) {}

  bool OnKey(SetupActionCode action) override;
  void Activate() override { ReportIfClickable(CONTROL_EVENT_SELECT); }
};

}  // namespace qorv
