#include "gui/controls/widgets/image_box.h"

#include <algorithm>

#include "generated/image_ids.h"
#include "gui/controls/widgets/parts.h"

namespace qorv {
namespace {

constexpr int kImageLabelTextSize = 9;
// Label images have their shadow on the right, so their middle lies a little to the left.
constexpr int kImageShadowWidth = 3;

}  // namespace

CImageBox::CImageBox(CElement& parent)
    : CLeafControl(parent),
      image_(InnerElement().CreateChild()),
      overlay_(InnerElement().CreateChild()) {}

void CImageBox::OnAttributesTaken() { ChangeBackground(image_, Style.BackgroundColor); }

void CImageBox::ArrangeParts() {
  MatchSize(image_, InnerElement());
  MatchSize(overlay_, InnerElement());
}

void CImageBox::UpdateVisualState() {
  if (GetState() == ControlState::Grayed) return;
  if (Hovered) {
    Style.ShowImageOn(overlay_, VisualState::Hovered);
  } else {
    HideImage(overlay_);
    Style.ShowImageOn(image_, VisualState::Normal);
  }
}

CImageLabel::CImageLabel(CElement& parent)
    : CImageBox(parent),
      label_(AddOneLineTextView(ImageElement(), kImageLabelTextSize, kit::kWhite)) {}

void CImageLabel::TakeAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == ControlAttributeId::ImageTextX) textX_ = attribute.AsInt();
  if (attribute.Id == ControlAttributeId::ImageTextY) textY_ = attribute.AsInt();
}

void CImageLabel::OnAttributesTaken() {
  CImageBox::OnAttributesTaken();
  ApplyFont(label_);
  ApplyTextColor(*label_.GetElement(), VisualState::Normal);
  ChangeBackground(*label_.GetElement(), Style.BackgroundColor);
}

void CImageLabel::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* text = std::get_if<std::u16string>(&GetData());
  if (text == nullptr) return;

  ShowText(label_, *text);
  CElement& label = *label_.GetElement();
  SetElementSize(label, TextWidthOf(label_), LineHeightOf(label_));
  if (textX_ == kCentered && textY_ == kCentered) {
    MoveTo(label, {CenteredIn(InnerElement().GetWidth() - kImageShadowWidth, label.GetWidth()),
                   CenteredIn(InnerElement().GetHeight(), label.GetHeight())});
  } else {
    MoveTo(label, {textX_, textY_});
  }
}

void CImageView::Paint(kit::Canvas& canvas) {
  CControl::Paint(canvas);
  const IndexedImage picture{Style.SlotFor(VisualState::Normal).Set, ImageId::ImageViewPicture};
  const kit::Bitmap* image = picture.Load();
  if (image == nullptr) return;
  const int x = std::max(GetElement()->GetWidth() - image->Width(), 0) / 2;
  const int y = std::max(GetElement()->GetHeight() - image->Height(), 0) / 2;
  canvas.DrawBitmap(*image, {static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace qorv
