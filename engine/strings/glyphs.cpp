#include "engine/strings/glyphs.h"

#include <algorithm>
#include <optional>

#include "engine/strings/hii_protocols.h"
#include "engine/strings/hii_strings.h"

namespace qorv {
namespace {

constexpr size_t kCodeUnitCount = 0x10000;
constexpr std::u16string_view kLineBreak = u"\r\n";

// Pixels for each UTF-16 unit; 0 until it is measured.
Buffer gGlyphWidthCache;

// The font allocates the image and its bitmap separately.
struct FontImage {
  efi::ImageOutput* Image = nullptr;

  ~FontImage() {
    if (Image) FreePool(Image->Bitmap);
    FreePool(Image);
  }
};

std::optional<uint8_t> GlyphWidth(char16_t character) {
  uint8_t& width = gGlyphWidthCache[character];
  if (width != 0) return width;

  FontImage glyph;
  if (Failed(gHiiFont->GetGlyph(gHiiFont, character, nullptr, &glyph.Image, nullptr)))
    return std::nullopt;
  if (!glyph.Image) return character == u' ' ? std::nullopt : GlyphWidth(u' ');
  return width = static_cast<uint8_t>(glyph.Image->Width);
}

}  // namespace

size_t GetTextColumns(std::u16string_view text) {
  if (!gGlyphWidthCache) gGlyphWidthCache = Buffer::Allocate(kCodeUnitCount);
  if (!gGlyphWidthCache || Failed(LocateHiiProtocols())) return 0;

  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / efi::kGlyphWidth;
}

size_t GetHiiStringGlyphLength(std::u16string_view text) {
  return GetTextColumns(text) * kGlyphLengthPerColumn;
}

size_t GetStringColumns(efi::HiiHandle handle, StringId id) {
  return GetTextColumns(HiiText(handle, id));
}

size_t GetStringMaxLineColumns(efi::HiiHandle handle, StringId id) {
  const std::u16string text = HiiText(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, GetTextColumns(std::u16string_view(text).substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

void FreeGlyphWidthCache() { gGlyphWidthCache = {}; }

Status RenderStringToBitmap(std::u16string_view text, efi::BltPixel foreground,
                            efi::BltPixel background, TextBitmap& bitmap) {
  RETURN_IF_ERROR(LocateHiiProtocols());
  constexpr uint32_t kSystemFont =
      efi::kFontInfoSystemFont | efi::kFontInfoSystemSize | efi::kFontInfoSystemStyle;
  const efi::FontDisplayInfo colors{foreground, background, kSystemFont};

  // Only drawing the text tells its width, so it gets room for wide glyphs throughout.
  const size_t room = std::min<size_t>((text.size() + 1) * 2 * efi::kGlyphWidth, UINT16_MAX);
  PoolPtr<efi::BltPixel> pixels(static_cast<efi::BltPixel*>(
      AllocateZeroPool(sizeof(efi::BltPixel) * room * efi::kGlyphHeight)));
  if (!pixels) return Status::OutOfResources;
  efi::ImageOutput image{static_cast<uint16_t>(room), efi::kGlyphHeight, {pixels.get()}};
  efi::ImageOutput* target = &image;
  PoolPtr<efi::HiiRowInfo> rows;
  size_t rowCount = 0;
  // Firmware refuses the clean clipping without clipping.
  RETURN_IF_ERROR(gHiiFont->StringToImage(gHiiFont, efi::kHiiClip | efi::kHiiClipCleanX,
                                          std::u16string(text).c_str(), &colors, &target, 0, 0,
                                          OutPtr(rows), &rowCount, nullptr));
  if (!rows || rowCount == 0) return Status::NotFound;

  const size_t width = std::min(rows->LineWidth, room);
  for (size_t y = 1; y < efi::kGlyphHeight; ++y) {
    std::copy_n(pixels.get() + y * room, width, pixels.get() + y * width);
  }
  bitmap = {std::move(pixels), width, efi::kGlyphHeight};
  return Status::Success;
}

}  // namespace qorv
