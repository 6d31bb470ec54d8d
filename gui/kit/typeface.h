#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gui/kit/matrix.h"
#include "platform/pool.h"
#include "platform/ref.h"

struct FT_FaceRec_;

namespace qorv::kit {

class GlyphCache;
struct Glyph;

// Distances from the baseline in pixels, growing downwards: the ascent is negative.
struct FontMetrics {
  float Ascent = 0;
  float Descent = 0;
  float Leading = 0;
};

// A TrueType font and the glyphs rendered from it so far. A character that it lacks is taken from
// the first other live typeface that has it.
class Typeface : public RefCounted {
 public:
  // Null when the bytes are no TrueType font. They must stay valid for as long as `storage` does,
  // which the typeface keeps; without storage, for ever.
  static Ref<Typeface> Create(std::span<const uint8_t> file, Buffer storage = {});

  // The program's built-in font; null when that cannot be loaded.
  static Typeface* Default();

  // Frees the rendered glyphs of every typeface.
  static void PurgeGlyphCaches();

  Typeface(FT_FaceRec_* face, Buffer storage);
  ~Typeface() override;

  FontMetrics GetMetrics(int size) const;
  bool HasGlyph(char32_t codePoint) const;

  // The upright glyph, from the cache. Valid until the next call.
  const Glyph& GetGlyph(char32_t codePoint, int size);

  // The glyph turned and scaled by the map, its origin at the map's fraction of a pixel.
  Glyph RenderGlyph(char32_t codePoint, int size, const Matrix& map);

 private:
  FT_FaceRec_* FindFaceFor(char32_t codePoint) const;

  FT_FaceRec_* face_;
  Buffer storage_;
  std::unique_ptr<GlyphCache> cache_;
};

}  // namespace qorv::kit
