#pragma once

#include <string>
#include <string_view>

#include "gui/controls/widgets/leaf_control.h"

namespace qorv {

// The values of ControlAttributeId::IconPlacement.
enum class IconPlacement : uint8_t { None = 0, Left = 1, Right = 2, Above = 3 };

// What the push button and the icon button share: a caption in a box that carries the state
// images, and an icon beside or above the box.
class CCaptionButton : public CLeafControl {
 public:
  void OnSelectedChanged() override;
  // Data that gives no text leaves the caption as it was.
  void SetData(ControlData data) override;
  CElement* GetChildContainer() override { return &captionBox_; }

  // Shows a text without touching the data. On one line, it is cut with "..." where it would not
  // fit.
  void SetCaption(std::u16string_view text);
  CTextView& Caption() const { return caption_; }

 protected:
  explicit CCaptionButton(CElement& parent);

  CElement& CaptionBox() const { return captionBox_; }
  CElement& CaptionElement() const { return *caption_.GetElement(); }

  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override { PassHoverToParent(event); }

  // Selected, while the focus and the pointer are elsewhere.
  bool IsOnlySelected() const { return Selected && GetVisualState() == VisualState::Normal; }
  // The visual state, with "only selected" counting as focused.
  VisualState GetLook() const { return IsOnlySelected() ? VisualState::Focused : GetVisualState(); }
  // Sets the state image or background, and the caption's background.
  void ApplyBoxLook(VisualState look);
  void ShowIcon(VisualState look);
  const IndexedImage& IconFor(VisualState look) const;

 private:
  bool HasIcon() const;
  int IconRoom() const;
  int CaptionIndent() const;
  void SizeOneLineCaption();
  void SizeCaption();
  void FitToCaption();
  void ArrangeIconBeside();
  void ArrangeIconAbove();

  CElement& icon_;
  CElement& captionBox_;
  CTextView& caption_;
  std::u16string captionText_;  // whole, as it was given
  IconPlacement iconPlacement_ = IconPlacement::None;
  int captionWidth_;
  bool captionWraps_ = false;
  bool fitsCaption_ = false;
  kit::Color captionBackground_ = 0;
  kit::Color captionBackgroundFocused_ = 0;
};

}  // namespace qorv
