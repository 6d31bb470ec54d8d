/*
 * Lays out a caption and an optional icon within a button, sizes the button to them where the
 * settings ask for it, and paints the images and backgrounds of a visual state. A new text goes
 * through SetCaption, which shows it, arranges the parts and then fits the button. Arranging
 * starts by measuring the caption, because the places of the box and the icon are worked out from
 * its size. ApplyBoxLook and ShowIcon take the look as an argument, so a derived class chooses
 * what counts as focused.
 */
#include "gui/controls/widgets/caption_button.h"

#include <algorithm>

#include "gui/controls/widgets/parts.h"

namespace qorv {
namespace {

constexpr int kDefaultCaptionWidth = 200;
constexpr int kEdgeMargin = 2;
constexpr int kIconGap = 5;
constexpr int kWrappedCaptionPadding = 4;
constexpr uint8_t kSelectedBackgroundAlpha = 0x14;

}  // namespace

CCaptionButton::CCaptionButton(CElement& parent)
    : CLeafControl(parent),
      icon_(InnerElement().CreateChild()),
      captionBox_(InnerElement().CreateChild()),
      caption_(AddTextView(captionBox_, kDefaultTextSize, Style.TextColor)),
      captionWidth_(kDefaultCaptionWidth) {
  Element().SetFocusable(true);
}

void CCaptionButton::OnSelectedChanged() {
  CControl::OnSelectedChanged();
  UpdateVisualState();
}

void CCaptionButton::TakeAttribute(const ControlAttribute& attribute) {
  using enum ControlAttributeId;
  switch (attribute.Id) {
    case TextAlignPrimary: CaptionElement().SetHAlign(attribute.AsEnum<Alignment>()); break;
    case TextAlignSecondary: CaptionElement().SetVAlign(attribute.AsEnum<Alignment>()); break;
    case TextX: CaptionElement().SetX(attribute.AsInt()); break;
    case AutoSizeHeight:
    case CaptionWraps: captionWraps_ = attribute.AsFlag(); break;
    // AutoSize means the opposite of the two flags above but writes the same field, so the one
    // taken last holds.
    case AutoSize: captionWraps_ = !attribute.AsFlag(); break;
    case CaptionAutoSize: fitsCaption_ = attribute.AsFlag(); break;
    case IconSize: SetElementSize(icon_, attribute.AsInt(), attribute.AsInt()); break;
    case CaptionWidth:
      captionWidth_ = attribute.AsInt();
      SetElementWidth(Element(), captionWidth_);
      break;
    case IconPlacement: iconPlacement_ = attribute.AsEnum<qorv::IconPlacement>(); break;
    case CaptionBackground: captionBackground_ = attribute.AsColor(); break;
    case CaptionBackgroundFocused: captionBackgroundFocused_ = attribute.AsColor(); break;
    default: break;
  }
}

void CCaptionButton::OnAttributesTaken() { ApplyFont(caption_); }

void CCaptionButton::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  // The text comes from GetData(), as `data` has been moved from by now.
  if (const auto text = FormatItemValue(GetData(), GetValueKind())) SetCaption(*text);
}

void CCaptionButton::SetCaption(std::u16string_view text) {
  captionText_ = text;
  ShowText(caption_, text);
  // FitToCaption() reads the caption size that ArrangeParts() has just measured, so the two cannot
  // change places.
  ArrangeParts();
  FitToCaption();
}

bool CCaptionButton::HasIcon() const {
  const auto icons = std::span(Style.ImageSlot).subspan(ControlStyle::kFirstExtraSlot);
  // One image in any extra slot is enough, so the icon's room does not come and go with the visual
  // state.
  return iconPlacement_ != IconPlacement::None && std::ranges::any_of(icons, &IndexedImage::IsSet);
}

// The width that an icon beside the caption takes from it.
int CCaptionButton::IconRoom() const {
  return HasIcon() && iconPlacement_ != IconPlacement::Above ? icon_.GetWidth() + kIconGap : 0;
}

int CCaptionButton::CaptionIndent() const {
  return CaptionElement().GetHAlign() == Alignment::None ? CaptionElement().GetX() : 0;
}

// A caption on one line that is wider than its button is cut, unless the button grows to fit it.
// It ends as far from the button's edge as it begins from the icon.
void CCaptionButton::SizeOneLineCaption() {
  CElement& text = CaptionElement();
  // With an inner width of 100, an icon 16 wide beside the caption and an indent of 4, this leaves
  // 100 - 21 - 8 = 71. With no room at all, the text is shown whole.
  const int room = InnerElement().GetWidth() - IconRoom() - 2 * CaptionIndent();
  if (fitsCaption_ || FitsWidthToText() || iconPlacement_ == IconPlacement::Above || room <= 0) {
    ShowText(caption_, captionText_);
  } else {
    SetElementWidth(text, room);
    ShowTextCutToFit(caption_, captionText_);
  }
  SetElementSize(text, TextWidthOf(caption_), LineHeightOf(caption_));
}

void CCaptionButton::SizeCaption() {
  CElement& text = CaptionElement();
  if (!captionWraps_) return SizeOneLineCaption();

  // In these two cases FitToCaption() derives the button's width from the caption, so taking the
  // caption's width from the button would go round in a circle.
  const bool fixedWidth = fitsCaption_ || iconPlacement_ == IconPlacement::Above;
  SetElementWidth(
      text, fixedWidth ? captionWidth_ : InnerElement().GetWidth() - IconRoom() - CaptionIndent());
  SetElementHeight(text, WrappedHeightOf(caption_));
}

// Resizing the button arranges its parts again.
void CCaptionButton::FitToCaption() {
  const CElement& text = CaptionElement();
  if (iconPlacement_ == IconPlacement::Above) {
    if (!HasIcon()) return;
    SetElementSize(Element(), captionWidth_ + 2 * InsetX,
                   icon_.GetHeight() + text.GetHeight() + 2 * InsetY);
  } else if (fitsCaption_) {
    // For an icon 16 wide this is 21 + 4 = 25; a caption of 60 with no indent and an InsetX of 3
    // then makes the button 60 + 25 + 6 = 91 wide.
    const int icon = HasIcon() ? IconRoom() + 2 * kEdgeMargin : 0;
    SetElementWidth(Element(), CaptionIndent() + text.GetWidth() + icon + 2 * InsetX);
  } else if (FitsHeightToText() && text.GetHeight() > InnerElement().GetHeight()) {
    SetElementHeight(Element(), text.GetHeight() + kWrappedCaptionPadding + 2 * InsetY);
  }
}

void CCaptionButton::ArrangeParts() {
  SizeCaption();
  if (!HasIcon()) {
    MatchSize(captionBox_, InnerElement());
  } else if (iconPlacement_ == IconPlacement::Above) {
    ArrangeIconAbove();
  } else {
    ArrangeIconBeside();
  }
}

void CCaptionButton::ArrangeIconBeside() {
  CElement& text = CaptionElement();
  const int height = InnerElement().GetHeight();
  SetElementSize(captionBox_, CaptionIndent() + text.GetWidth(), height);

  const bool left = iconPlacement_ == IconPlacement::Left;
  // With an icon 16 wide on the left, it covers 2 to 18 and the box starts at 21. On the right, a
  // box 60 wide covers 2 to 62 and the icon starts at 65, so the gap is 3 either way.
  MoveTo(captionBox_, {left ? IconRoom() : kEdgeMargin, 0});
  MoveTo(icon_, {left ? kEdgeMargin : captionBox_.GetWidth() + kIconGap,
                 std::max(CenteredIn(height, icon_.GetHeight()), 0)});
  MoveAlong(text, Axis::Vertical, CenteredIn(height, text.GetHeight()));
}

void CCaptionButton::ArrangeIconAbove() {
  CElement& text = CaptionElement();
  MoveTo(icon_, {CenteredIn(captionWidth_, icon_.GetWidth()), 0});
  MoveTo(captionBox_, {0, icon_.GetHeight()});
  SetElementSize(captionBox_, captionWidth_, text.GetHeight());
  MoveTo(text, {CenteredIn(captionWidth_, text.GetWidth()), 0});
}

void CCaptionButton::ApplyBoxLook(VisualState look) {
  if (!Style.ShowImageOn(captionBox_, look)) {
    if (look == VisualState::Normal) HideImage(captionBox_);
    // Asks the control's own state, since `look` may already be Focused for a button that is only
    // selected.
    if (IsOnlySelected() && Style.BackgroundColorFocused != 0) {
      ChangeBackground(Element(),
                       kit::WithAlpha(Style.BackgroundColorFocused, kSelectedBackgroundAlpha));
    } else {
      ApplyBackground(look);
    }
  }

  if (look == VisualState::Focused || look == VisualState::HoveredFocused) {
    ChangeBackground(CaptionElement(), captionBackgroundFocused_);
  } else if (look != VisualState::Grayed) {
    ReplaceBackground(CaptionElement(), captionBackground_);
  }
}

const IndexedImage& CCaptionButton::IconFor(VisualState look) const {
  // The icons' slots are in another order than the looks: the grayed one comes last.
  constexpr size_t kExtraSlotOfLook[kVisualStateCount] = {0, 1, 4, 2, 3};
  // Look 2 is thus read from extra slot 4, and looks 3 and 4 from slots 2 and 3.
  return Style
      .ImageSlot[ControlStyle::kFirstExtraSlot + kExtraSlotOfLook[static_cast<size_t>(look)]];
}

void CCaptionButton::ShowIcon(VisualState look) {
  if (HasIcon()) IconFor(look).ShowOn(icon_);
}

}  // namespace qorv
