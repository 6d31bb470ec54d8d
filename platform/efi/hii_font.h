#pragma once

#include "platform/efi/graphics_output.h"
#include "platform/string_id.h"

namespace qorv::efi {

inline constexpr size_t kGlyphWidth = 8;
inline constexpr size_t kGlyphHeight = 19;

struct FontInfo {
  uint32_t Style;
  uint16_t Size;
  char16_t Name[1];
};

inline constexpr uint32_t kFontInfoSystemFont = 0x01;
inline constexpr uint32_t kFontInfoSystemSize = 0x02;
inline constexpr uint32_t kFontInfoSystemStyle = 0x04;
inline constexpr uint32_t kFontInfoSystemForeground = 0x10;
inline constexpr uint32_t kFontInfoSystemBackground = 0x20;

struct FontDisplayInfo {
  BltPixel Foreground;
  BltPixel Background;
  uint32_t Mask;
  FontInfo Font;
};

struct ImageOutput {
  uint16_t Width;
  uint16_t Height;
  union {
    BltPixel* Bitmap;
    GraphicsOutputProtocol* Screen;  // with kHiiDirectToScreen
  };
};

struct HiiRowInfo {
  size_t StartIndex;
  size_t EndIndex;
  size_t LineHeight;
  size_t LineWidth;
  size_t BaselineOffset;
};

inline constexpr uint32_t kHiiClip = 0x01;
inline constexpr uint32_t kHiiWrap = 0x02;
inline constexpr uint32_t kHiiClipCleanY = 0x04;
inline constexpr uint32_t kHiiClipCleanX = 0x08;
inline constexpr uint32_t kHiiTransparent = 0x10;
inline constexpr uint32_t kHiiIgnoreIfNoGlyph = 0x20;
inline constexpr uint32_t kHiiIgnoreLineBreak = 0x40;
inline constexpr uint32_t kHiiDirectToScreen = 0x80;

// Where `*image` is null, the image and its bitmap are allocated, and the caller frees both.
struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = const HiiFontProtocol;

  Status(EFIAPI* StringToImage)(Self* self, uint32_t flags, const char16_t* text,
                                const FontDisplayInfo* font, ImageOutput** image, size_t x,
                                size_t y, HiiRowInfo** rows, size_t* rowCount, size_t* columns);
  void* StringIdToImage;
  Status(EFIAPI* GetGlyph)(Self* self, char16_t character, const FontDisplayInfo* font,
                           ImageOutput** image, size_t* baseline);
  void* GetFontInfo;
};

}  // namespace qorv::efi
