#include "gui/kit/glyph_cache.h"

namespace qorv::kit {

size_t GlyphCache::BucketOf(char32_t codePoint, int size) {
  constexpr size_t kPrintableAsciiCount = 95;
  return (codePoint + static_cast<size_t>(size) * kPrintableAsciiCount) % kBucketCount;
}

const Glyph* GlyphCache::Find(char32_t codePoint, int size) const {
  for (const Entry& entry : buckets_[BucketOf(codePoint, size)]) {
    if (entry.CodePoint == codePoint && entry.Size == size) return &entry.Rendered;
  }
  return nullptr;
}

const Glyph& GlyphCache::Add(char32_t codePoint, int size, Glyph glyph) {
  if (glyph.Lost) return lost_ = std::move(glyph);
  if (bytes_ > kBudgetBytes) Clear();
  bytes_ += sizeof(Entry) + glyph.Coverage.ByteCount();
  std::vector<Entry>& bucket = buckets_[BucketOf(codePoint, size)];
  bucket.push_back({codePoint, size, std::move(glyph)});
  return bucket.back().Rendered;
}

void GlyphCache::Clear() {
  for (std::vector<Entry>& bucket : buckets_) bucket = std::vector<Entry>();
  bytes_ = 0;
}

}  // namespace qorv::kit
