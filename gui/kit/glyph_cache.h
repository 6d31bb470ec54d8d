#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "gui/kit/mask.h"

namespace qorv::kit {

struct Glyph {
  Mask Coverage;      // Its bounds count from the pen's position on the baseline.
  int Advance = 0;    // Whole pixels.
  bool Lost = false;  // Memory was short, so it is worth rendering again.
};

// Rendered glyphs of one typeface. It starts afresh when it outgrows its budget, which a screenful
// of text stays well within.
class GlyphCache {
 public:
  // Both results are valid until the next `Add` or `Clear`. A lost glyph is not found again.
  const Glyph* Find(char32_t codePoint, int size) const;
  const Glyph& Add(char32_t codePoint, int size, Glyph glyph);
  void Clear();

 private:
  static constexpr size_t kBudgetBytes = 1 << 20;
  static constexpr size_t kBucketCount = 509;

  struct Entry {
    char32_t CodePoint;
    int Size;
    Glyph Rendered;
  };

  static size_t BucketOf(char32_t codePoint, int size);

  std::array<std::vector<Entry>, kBucketCount> buckets_;
  Glyph lost_;
  size_t bytes_ = 0;
};

}  // namespace qorv::kit
