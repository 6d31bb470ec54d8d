#include "gui/runtime/box_blur.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/element.h"
#include "gui/runtime/render_surface.h"

namespace qorv {
namespace {

// Draws only the part of the surface that has been painted on.
void DrawSurface(kit::Canvas& canvas, const CRenderSurface& surface, const kit::Rect& bounds,
                 const kit::Paint& paint) {
  const kit::Bitmap& bitmap = surface.GetBitmap();
  // A colour filter can make something of a transparent pixel.
  const kit::Rect part = paint.ColorFilter ? bitmap.Bounds() : surface.GetInk();
  canvas.DrawBitmapRect(bitmap, part, part.Translated(bounds.Left, bounds.Top), paint);
}

}  // namespace

void CElement::Composite(CompositePass& pass) {
  if (!visible_) return;
  if (pass.Cover == this) pass.Cover = nullptr;
  if (blurBehind_ && pass.Frame && !pass.Cover) BoxBlur21(*pass.Frame);

  const kit::Rect bounds = GetBounds();
  if (!bounds.Intersects(pass.Limit) || (clipChildren_ && !pass.Canvas.MayShow(bounds))) return;

  const bool changesCanvas = clipChildren_ || rotation_ != 0;
  if (changesCanvas) pass.Canvas.Save();
  if (clipChildren_) pass.Canvas.ClipRect(bounds);
  if (rotation_ != 0) pass.Canvas.Rotate(rotation_, {absX_ + pivotX_, absY_ + pivotY_});
  if (flattenChildren_) {
    CompositeFlattened(pass);
  } else {
    CompositeSeparately(pass);
  }
  if (changesCanvas) pass.Canvas.Restore();
}

void CElement::CompositeSeparately(CompositePass& pass) {
  if (content_ != Content::None && !pass.Cover && pass.Canvas.MayShow(GetBounds().Grown(1))) {
    DrawContent(pass.Canvas, GetAlphaBelow(pass.Flattening));
  }
  for (CElement& child : Children()) child.Composite(pass);
}

void CElement::CompositeFlattened(CompositePass& pass) {
  if (pass.Cover) return;
  if (!flattenedValid_) RenderIntoSurface();
  DrawSurface(pass.Canvas, *flattened_, GetBounds(),
              {.Color = kit::WithAlpha(kit::kBlack, GetAlphaBelow(pass.Flattening))});
}

void CElement::RenderIntoSurface() {
  flattened_.reset();
  flattened_ = std::make_unique<CRenderSurface>(width_, height_);
  kit::Canvas canvas(flattened_->GetBitmap());
  canvas.Translate(-absX_, -absY_);
  CompositePass pass{.Canvas = canvas, .Limit = GetBounds(), .Flattening = this};
  CompositeSeparately(pass);
  flattened_->AddInk(canvas.DrawnBounds());
  flattenedValid_ = true;
}

void CElement::DrawContent(kit::Canvas& canvas, uint8_t alpha) const {
  kit::Paint paint{.Color = kit::WithAlpha(kit::kBlack, alpha)};
  switch (content_) {
    case Content::None: break;
    case Content::Color:
      canvas.Save();
      canvas.ClipRect(GetBounds());
      canvas.DrawColor(
          kit::WithAlpha(backgroundColor_, kit::AlphaOf(kit::ScalePixel(backgroundColor_, alpha))));
      canvas.Restore();
      break;
    case Content::Image:
      if (image_) canvas.DrawBitmapRect(*image_, image_->Bounds(), GetBounds(), paint);
      break;
    case Content::Surface:
      if (colorMatrixEnabled_ && !flattenChildren_) paint.ColorFilter = colorMatrix_.get();
      DrawSurface(canvas, *surface_, GetBounds(), paint);
      break;
  }
}

bool CElement::IsContentOpaque() const {
  switch (content_) {
    case Content::None: break;
    case Content::Color: return kit::AlphaOf(backgroundColor_) == kit::kOpaque;
    case Content::Image: return image_ && image_->IsOpaque();
    case Content::Surface: return surface_->GetBitmap().IsOpaque() && !colorMatrixEnabled_;
  }
  return false;
}

const CElement* CElement::FindCover(const kit::Rect& area) const {
  if (!visible_ || alpha_ != kit::kOpaque || rotation_ != 0 || flattenChildren_) return nullptr;
  const bool holdsArea = GetBounds().Contains(area);
  if (!holdsArea && (clipChildren_ || !IsOnScreen())) return nullptr;
  for (const CElement* child = lastChild_; child; child = child->prevSibling_) {
    if (const CElement* cover = child->FindCover(area)) return cover;
  }
  return holdsArea && IsContentOpaque() ? this : nullptr;
}

bool CElement::ContainsBlurBehind() const {
  if (!visible_) return false;
  for (const CElement& child : Children()) {
    if (child.ContainsBlurBehind()) return true;
  }
  return blurBehind_;
}

}  // namespace qorv
