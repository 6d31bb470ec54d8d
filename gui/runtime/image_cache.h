#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "gui/kit/bitmap.h"
#include "platform/guid.h"

namespace qorv {

// Decodes each image once and keeps it for good, so the pointers that it gives never dangle. What
// cannot be loaded gives the placeholder, which may be null, and is tried again the next time.
class CImageCache {
 public:
  CImageCache();

  // A built-in resource or a "file://" name.
  kit::Bitmap* GetImageByUrl(std::string_view name);

  // Index 0 is the image in the firmware-volume file itself. Any other is an image of the set that
  // the platform serves for the file, and is remembered by its index alone.
  kit::Bitmap* GetFirmwareImage(const Guid& file, uint16_t index);

  // Stores packed rows of 32-bit ARGB under the key; missing pixels stay transparent. The pixels
  // that the key had are freed, and whoever showed them shows the new ones from its next paint.
  kit::Bitmap* GetMemoryImage(std::span<const uint8_t> colors, int width, int height,
                              const Guid& key);

 private:
  struct Entry;

  template <class Load>
  kit::Bitmap* FindOrLoad(Entry*& table, std::string_view key, Load load);
  kit::Bitmap* GetPlaceholder() { return placeholder_ ? &*placeholder_ : nullptr; }

  std::optional<kit::Bitmap> placeholder_;
  Entry* urlImages_ = nullptr;
  Entry* guidImages_ = nullptr;
  Entry* resourceImages_ = nullptr;
};

CImageCache& GetImageCache();

}  // namespace qorv
