#include "gui/runtime/image_cache.h"

#include <string>

#include "gui/runtime/image_loader.h"
#include "platform/assert.h"

#define uthash_fatal(reason) ::qorv::Panic(reason, __FILE_NAME__, __LINE__)
#include <uthash.h>

namespace qorv {
namespace {

constexpr std::string_view kPlaceholderUrl = "file://invalid.png";

template <PlainData Value>
std::string_view KeyOf(const Value& value) {
  return {reinterpret_cast<const char*>(&value), sizeof(value)};
}

}  // namespace

struct CImageCache::Entry {
  std::string Key;
  kit::Bitmap Image;
  UT_hash_handle Hash{};
};

CImageCache::CImageCache() : placeholder_(LoadImageFromUrl(kPlaceholderUrl)) {}

template <class Load>
kit::Bitmap* CImageCache::FindOrLoad(Entry*& table, std::string_view key, Load load) {
  Entry* entry = nullptr;
  HASH_FIND(Hash, table, key.data(), key.size(), entry);
  if (entry) return &entry->Image;

  std::optional<kit::Bitmap> image = load();
  if (!image) return GetPlaceholder();
  entry = new Entry{std::string(key), std::move(*image)};
  HASH_ADD_KEYPTR(Hash, table, entry->Key.data(), entry->Key.size(), entry);
  return &entry->Image;
}

kit::Bitmap* CImageCache::GetImageByUrl(std::string_view name) {
  return FindOrLoad(urlImages_, name, [name] { return LoadImageFromUrl(name); });
}

kit::Bitmap* CImageCache::GetFirmwareImage(const Guid& file, uint16_t index) {
  if (index == 0) {
    return FindOrLoad(guidImages_, KeyOf(file), [&] { return LoadImageFromFirmwareVolume(file); });
  }
  return FindOrLoad(resourceImages_, KeyOf(uint32_t{index}),
                    [&] { return LoadImageFromImageResource(file, index); });
}

kit::Bitmap* CImageCache::GetMemoryImage(std::span<const uint8_t> colors, int width, int height,
                                         const Guid& key) {
  if (colors.empty()) return GetPlaceholder();
  std::optional<kit::Bitmap> image = kit::Bitmap::Create(width, height);
  if (!image) return GetPlaceholder();
  CopyBytes({reinterpret_cast<uint8_t*>(image->Row(0)), image->ByteCount()}, colors);
  image->ConvertFromColors();

  kit::Bitmap* stored = FindOrLoad(guidImages_, KeyOf(key), [] { return kit::Bitmap(); });
  *stored = std::move(*image);
  return stored;
}

CImageCache& GetImageCache() {
  static CImageCache& cache = *new CImageCache;
  return cache;
}

}  // namespace qorv
