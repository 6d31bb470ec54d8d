#pragma once

#include "gui/controls/widgets/list_box.h"
#include "gui/controls/widgets/push_button.h"
#include "gui/controls/widgets/text_control.h"

namespace qorv {

// Shows the selected option of an OptionList and opens a list box to choose another. Its data is
// the selected index; it reports CONTROL_EVENT_SELECT with the chosen one. It keeps the focus while
// the list is open and hands the keys on.
class CDropDownList final : public CTextControl {
 public:
  explicit CDropDownList(CElement& parent);
  ~CDropDownList() override;

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnFocusOut() override;
  void OnCommand(Command) override {}
  void SetValueKind(ValueKind kind) override;
  void SetValue(ControlValue value) override;
  void SetData(ControlData data) override;
  void SetState(ControlState state) override;
  void UpdateVisualState() override;

  void Open();
  void Close();
  bool IsOpen() const { return isOpen_; }
  CListBox& List() const { return list_; }

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;

  void Toggle();
  void OnButtonEvent();
  void OnListEvent(ControlEventCode code, const ControlEventValue& value);
  void ShowList(bool shown);
  // The page whose edges the open list must keep within.
  const CElement* EnclosingPage() const;
  int ListY() const;
  void SetMarkedColor(std::optional<kit::Color> color);
  VisualState GetLook() const;

  CPushButton& button_;
  CListBox& list_;
  // Set while the options' markup makes the control show a message in place of an option.
  std::optional<kit::Color> markedColor_;
  // The whole text of the chosen option; the caption shows what fits of it.
  std::u16string captionText_;
  bool isOpen_ = false;
  bool openUpwardCheck_ = true;
};

}  // namespace qorv
