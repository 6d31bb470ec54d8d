#include "gui/runtime/call_owner.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/element.h"
#include "gui/runtime/render_surface.h"

namespace qorv {

void CElement::Render() {
  if (ReleaseSurfacesIfOffscreen()) return;
  surfacesReleased_ = false;
  if (layoutDirty_ && hasContent_) Repaint();
  for (Ref<CElement> child = firstChild_; child; child = child->nextSibling_) child->Render();
}

// Most elements are containers that paint nothing, or show just a colour or an image. So the
// surface is made only when the owner leaves its first mark.
void CElement::Repaint() {
  const bool hadContent = std::exchange(content_, Content::None) != Content::None;
  bool needsSurface = false;
  const auto provideSurface = [&] {
    needsSurface = true;
    return BeginSurfacePaint();
  };
  kit::Canvas canvas(width_, height_, provideSurface);
  canvas.Scale(scale_, scale_);
  CallOwner(this, &CWidget::Paint, canvas);

  if (content_ == Content::Surface) {
    surface_->AddInk(canvas.DrawnBounds());
  } else if (const Content plain = ChoosePlainContent(); plain == Content::Surface) {
    provideSurface();
  } else {
    content_ = plain;
    surface_.reset();
  }

  // When memory was short, the next walk tries again.
  const bool lostSurface = needsSurface && content_ == Content::None && !GetBounds().IsEmpty();
  layoutDirty_ = lostSurface || canvas.HasLostGlyphs();
  if (hadContent || content_ != Content::None) {
    Invalidate();
    FlattenUpward();
  }
}

// What serves an element whose owner painted nothing.
CElement::Content CElement::ChoosePlainContent() const {
  const bool hasColor = kit::AlphaOf(backgroundColor_) != 0;
  const bool hasImage = showImage_ && image_;
  if (keepSurfaceContents_ || opaqueSurface_) return Content::Surface;
  if (!hasColor && !hasImage) return Content::None;
  if (colorMatrixEnabled_) return Content::Surface;
  if (!hasImage) return Content::Color;
  const bool unstretched = image_->Width() == width_ && image_->Height() == height_ && scale_ == 1;
  return unstretched && (!hasColor || image_->IsOpaque()) ? Content::Image : Content::Surface;
}

// Readies the surface with the background colour and the image. Null when there can be none.
kit::Bitmap* CElement::BeginSurfacePaint() {
  if (content_ == Content::Surface) return &surface_->GetBitmap();
  const kit::Rect area{0, 0, width_, height_};
  if (!surface_ || surface_->GetBitmap().Bounds() != area) {
    surface_.reset();
    surface_ = std::make_unique<CRenderSurface>(width_, height_);
  } else if (!keepSurfaceContents_) {
    surface_->Clear();
  }
  kit::Bitmap& bitmap = surface_->GetBitmap();
  if (bitmap.IsEmpty()) {
    surface_.reset();
    return nullptr;
  }

  const kit::Bitmap* image = showImage_ ? image_ : nullptr;
  kit::Canvas canvas(bitmap);
  canvas.Scale(scale_, scale_);
  canvas.DrawColor(backgroundColor_);
  if (image) canvas.DrawBitmapRect(*image, image->Bounds(), area);
  bitmap.SetOpaque(opaqueSurface_ || kit::AlphaOf(backgroundColor_) == kit::kOpaque ||
                   (image && image->IsOpaque() && scale_ >= 1));
  surface_->AddInk(bitmap.IsOpaque() ? area : canvas.DrawnBounds());
  content_ = Content::Surface;
  return &bitmap;
}

std::span<kit::Pixel> CElement::GetSurfacePixels() {
  hasContent_ = true;
  kit::Bitmap* bitmap = BeginSurfacePaint();
  if (!bitmap) return {};
  surface_->AddInk(bitmap->Bounds());
  return bitmap->Pixels();
}

void CElement::ReleaseRenderSurfaces() {
  if (surface_) {
    surface_.reset();
    content_ = Content::None;
    layoutDirty_ = true;
  }
  for (CElement& child : Children()) child.ReleaseRenderSurfaces();
}

bool CElement::IsOffscreen() const {
  if (!visible_) return true;
  const CElement* root = GetCompositor().GetRootElement();
  const auto isOutside = [](int start, int extent, int screenExtent) {
    return (start < 0 && start + extent < 0) || start > screenExtent;
  };
  return root &&
         (isOutside(absX_, width_, root->width_) || isOutside(absY_, height_, root->height_));
}

bool CElement::ReleaseSurfacesIfOffscreen() {
  if (!IsOffscreen()) return false;
  // Hidden pages are most of the tree; they are walked once, not in every pass.
  if (!std::exchange(surfacesReleased_, true)) ReleaseRenderSurfaces();
  return true;
}

}  // namespace qorv
