#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/controls/widgets/push_button.h"
#include "gui/controls/widgets/text_control.h"

namespace qorv {

// The values of CONTROL_EVENT_REFRESH by which an editor has the page's timed refresh wait.
inline constexpr uint64_t kEditorPopupOpened = 3001;
inline constexpr uint64_t kEditorPopupClosed = 3002;

// Shows an efi::Time as one line. Enter opens, in the line's place, three spin fields with "Set"
// and "Cancel". "Set" reports CONTROL_EVENT_SELECT with the edited time, "Cancel" without a value.
class CSpinEditor : public CTextControl {
 public:
  static constexpr size_t kFieldCount = 3;
  using FieldValues = std::array<int, kFieldCount>;

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent&) override {}
  void OnPointerHover(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  bool OnKey(SetupActionCode action) override;
  void SetData(ControlData data) override;
  void SetState(ControlState state) override;
  void UpdateVisualState() override;

  bool IsOpen() const { return isOpen_; }

 protected:
  enum class Step { Down = -1, Up = 1 };

  explicit CSpinEditor(CElement& parent);

  // One step that wraps between `first` and `last`. A value outside them moves until it meets one.
  static int StepWrapping(int value, Step step, int first, int last);

  virtual FieldValues ReadFields(const efi::Time& time) const = 0;
  virtual void WriteFields(const FieldValues& values, efi::Time& time) const = 0;
  virtual int StepField(const FieldValues& values, size_t field, Step step) const = 0;
  virtual std::u16string FormatField(size_t field, int value) const = 0;

 private:
  enum ButtonGroup : size_t { kUpButtons, kDownButtons, kSetButton, kCancelButton, kGroupCount };

  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void TakeButtonImage(const ControlAttribute& attribute);

  void AddArrowButtons(ButtonGroup group, Step step);
  void AddCaptionButton(ButtonGroup group, void (CSpinEditor::*action)());
  void ArrangePopup();
  std::array<CElement*, kFieldCount> FieldElements() const;

  void OpenPopup();
  void ClosePopup();
  bool OnPopupKey(SetupActionCode action);
  void FocusField(size_t field);
  void Spin(size_t field, Step step);
  void OnSet();
  void OnCancel();

  CElement& popup_;
  std::array<std::vector<CPushButton*>, kGroupCount> buttons_;
  std::array<CTextView*, kFieldCount> fields_{};
  FieldValues values_{};
  size_t currentField_ = 0;
  int fieldWidth_ = 0;  // 0: a third of the editor.
  int fieldHeight_ = 0;
  int closedHeight_ = 0;
  bool isOpen_ = false;
};

}  // namespace qorv
