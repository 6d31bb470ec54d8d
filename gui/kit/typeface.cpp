#include "gui/kit/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

#include "gui/kit/glyph_cache.h"
#include "gui/kit/upcalls.h"

namespace qorv::kit {
namespace {

constexpr int kMaxTextSize = 512;
constexpr FT_Fixed kFixedOne = 1 << 16;  // FreeType's 16.16 numbers.
constexpr FT_Pos kSubpixels = 64;        // FreeType's 26.6 positions.

struct FontSystem {
  FT_Library Library = nullptr;
  std::vector<Typeface*> Typefaces;
};

FontSystem& GetFontSystem() {
  static FontSystem& system = *new FontSystem;
  return system;
}

// Firmware strings carry these to switch between narrow and wide text cells and to forbid a break.
bool IsCellDirective(char32_t codePoint) {
  constexpr char32_t kNarrow = 0xFFF0;
  constexpr char32_t kNonBreaking = 0xFFF2;
  return codePoint >= kNarrow && codePoint <= kNonBreaking;
}

// FreeType's y axis points up.
void TransformOutline(FT_Outline& outline, const Matrix& map) {
  const auto fixed = [](float value) {
    return static_cast<FT_Fixed>(LimitCoordinate(value) * kFixedOne);
  };
  const FT_Matrix linear{fixed(map.Xx), fixed(-map.Xy), fixed(-map.Yx), fixed(map.Yy)};
  FT_Outline_Transform(&outline, &linear);
  FT_Outline_Translate(&outline, static_cast<FT_Pos>(map.Dx * kSubpixels),
                       static_cast<FT_Pos>(-map.Dy * kSubpixels));
}

Mask CopyCoverage(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& bitmap = slot.bitmap;
  Mask mask(Rect::FromSize(slot.bitmap_left, -slot.bitmap_top, static_cast<int>(bitmap.width),
                           static_cast<int>(bitmap.rows)));
  const Rect& bounds = mask.Bounds();
  for (int row = 0; row < bounds.Height(); ++row) {
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, bounds.Width(),
                mask.At(bounds.Left, bounds.Top + row));
  }
  return mask;
}

}  // namespace

Ref<Typeface> Typeface::Create(std::span<const uint8_t> file, Buffer storage) {
  FT_Library& library = GetFontSystem().Library;
  if (!library && FT_Init_FreeType(&library) != 0) return {};
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0) {
    return {};
  }
  const auto typeface = MakeRef<Typeface>(face, std::move(storage));
  return FT_IS_SCALABLE(face) ? typeface : nullptr;
}

Typeface* Typeface::Default() {
  static auto& typeface = *new Ref<Typeface>(Create(GetDefaultFontFile()));
  return typeface.Get();
}

void Typeface::PurgeGlyphCaches() {
  for (Typeface* typeface : GetFontSystem().Typefaces) typeface->cache_->Clear();
}

Typeface::Typeface(FT_FaceRec_* face, Buffer storage)
    : face_(face), storage_(std::move(storage)), cache_(std::make_unique<GlyphCache>()) {
  // The newcomer may have characters that the others have cached as missing.
  PurgeGlyphCaches();
  GetFontSystem().Typefaces.push_back(this);
}

Typeface::~Typeface() {
  std::erase(GetFontSystem().Typefaces, this);
  FT_Done_Face(face_);
}

FontMetrics Typeface::GetMetrics(int size) const {
  const float scale = static_cast<float>(size) / face_->units_per_EM;
  const int lineGap = face_->height - face_->ascender + face_->descender;
  return {-face_->ascender * scale, -face_->descender * scale, static_cast<float>(lineGap) * scale};
}

const Glyph& Typeface::GetGlyph(char32_t codePoint, int size) {
  if (const Glyph* cached = cache_->Find(codePoint, size)) return *cached;
  return cache_->Add(codePoint, size, RenderGlyph(codePoint, size, {}));
}

bool Typeface::HasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(FindFaceFor(codePoint), codePoint) != 0;
}

FT_FaceRec_* Typeface::FindFaceFor(char32_t codePoint) const {
  if (FT_Get_Char_Index(face_, codePoint) != 0) return face_;
  for (const Typeface* other : GetFontSystem().Typefaces) {
    if (FT_Get_Char_Index(other->face_, codePoint) != 0) return other->face_;
  }
  return face_;
}

Glyph Typeface::RenderGlyph(char32_t codePoint, int size, const Matrix& map) {
  if (size <= 0 || size > kMaxTextSize || IsCellDirective(codePoint)) return {};
  codePoint = std::max(codePoint, U' ');  // Control characters are blanks.
  const FT_Face face = FindFaceFor(codePoint);
  FT_Error error = FT_Set_Pixel_Sizes(face, 0, size);
  if (error == 0) error = FT_Load_Char(face, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  if (error != 0) return {.Lost = error == FT_Err_Out_Of_Memory};

  // The pen moves by whole pixels; sharing the rounding between both sides keeps the spacing even.
  FT_GlyphSlotRec& slot = *face->glyph;
  Glyph glyph;
  glyph.Advance = static_cast<int>((slot.linearHoriAdvance + kFixedOne / 2) / kFixedOne);
  const FT_Fixed rounding = glyph.Advance * kFixedOne - slot.linearHoriAdvance;
  FT_Outline_Translate(&slot.outline, rounding * kSubpixels / kFixedOne / 2, 0);

  TransformOutline(slot.outline, map);
  if (FT_Render_Glyph(&slot, FT_RENDER_MODE_NORMAL) == 0) glyph.Coverage = CopyCoverage(slot);
  glyph.Lost = glyph.Coverage.ByteCount() != size_t{slot.bitmap.width} * slot.bitmap.rows;
  return glyph;
}

}  // namespace qorv::kit
