#include "gui/runtime/compositor.h"
#include "gui/runtime/element.h"
#include "gui/runtime/image_cache.h"

namespace qorv {

// For a property that changes how the subtree's pixels are put together, but none of the pixels.
template <class T>
void CElement::SetComposited(T& property, T value) {
  if (property == value) return;
  InvalidateSubtree();
  property = value;
  InvalidateSubtree();
}

void CElement::SetVisible(bool visible) {
  const Ref<CElement> self(this);
  SetComposited(visible_, visible);
  RequestLayout();
  RunLayoutManager();
  if (parent_) parent_->DoLayout();
}

void CElement::SetAlpha(uint8_t alpha) { SetComposited(alpha_, alpha); }

void CElement::SetRotation(int degrees) { SetComposited(rotation_, degrees); }

void CElement::SetPivotX(int x) { SetComposited(pivotX_, x); }

void CElement::SetPivotY(int y) { SetComposited(pivotY_, y); }

void CElement::SetBlurBehind(bool blur) { SetComposited(blurBehind_, blur); }

void CElement::SetOutsetEnabled(bool enabled) { SetComposited(outsetEnabled_, enabled); }

void CElement::SetOutsetSize(int size) { SetComposited(outsetSize_, size); }

void CElement::SetFlattenChildren(bool flatten) {
  SetComposited(flattenChildren_, flatten);
  InvalidateFlattenedSurface();
}

void CElement::SetClipChildren(bool clip) {
  SetComposited(clipChildren_, clip);
  RequestLayout();
}

uint8_t CElement::GetEffectiveAlpha() const { return GetAlphaBelow(nullptr); }

uint8_t CElement::GetAlphaBelow(const CElement* ancestor) const {
  unsigned alpha = kit::kOpaque;
  for (const CElement* element = this; element != ancestor; element = element->parent_) {
    alpha = alpha * element->alpha_ / kit::kOpaque;
  }
  return static_cast<uint8_t>(alpha);
}

void CElement::SetBackgroundColor(kit::Color color) {
  backgroundColor_ = color;
  hasContent_ = true;
  RequestLayout();
}

void CElement::SetForegroundColor(kit::Color color) {
  foregroundColor_ = color;
  hasContent_ = true;
  RequestLayout();
}

void CElement::SetPaintFlag(bool& flag, bool value) {
  flag = value;
  hasContent_ |= value;
  RequestLayout();
}

void CElement::SetColorMatrixEnabled(bool enabled) {
  colorMatrixEnabled_ = enabled;
  MarkLayoutDirty();
}

void CElement::SetColorMatrix(const kit::ColorMatrix& matrix) {
  colorMatrix_ = std::make_unique<kit::ColorMatrix>(matrix);
  InvalidateSubtree();
}

void CElement::SetScale(float scale) {
  scale_ = scale;
  RequestLayout();
}

void CElement::SetExtraScale(float scale) {
  extraScale_ = scale;
  RequestLayout();
}

void CElement::SetShowImage(bool show) { SetPaintFlag(showImage_, show); }

void CElement::SetImageUrl(std::string_view name) { SetImage(GetImageCache().GetImageByUrl(name)); }

void CElement::SetImageFromFirmwareVolume(const Guid& file, uint16_t index) {
  SetImage(GetImageCache().GetFirmwareImage(file, index));
}

void CElement::SetImageFromMemory(std::span<const uint8_t> colors, const Guid& key) {
  SetImage(GetImageCache().GetMemoryImage(colors, width_, height_, key));
}

void CElement::SetImage(kit::Bitmap* image) {
  image_ = image;
  MarkLayoutDirty();
}

}  // namespace qorv
