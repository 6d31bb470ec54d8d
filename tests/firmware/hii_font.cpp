// The HII Font protocol over simple-font packages. The real firmware has glyphs for ASCII built in;
// here such a character is a bar code of its number, unless a package has it.

#include "platform/efi/hii_font.h"

#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using efi::BltPixel;
using efi::kGlyphHeight;
using efi::kGlyphWidth;
using Protocol = const efi::HiiFontProtocol;

constexpr efi::FontDisplayInfo kSystemFont{.Foreground = 0x989898, .Background = 0};

// One block of rows for a narrow glyph, two for a wide one.
struct Glyph {
  std::vector<uint8_t> Rows;
  bool Known = true;

  size_t Width() const { return Rows.size() / kGlyphHeight * kGlyphWidth; }
  bool IsInk(size_t x, size_t y) const {
    return (Rows[x / kGlyphWidth * kGlyphHeight + y] << x % kGlyphWidth & 0x80) != 0;
  }
};

// A record is the character, one byte of attributes, the rows and, when wide, padding.
ByteSpan FindRows(ByteSpan records, size_t recordSize, size_t rows, char16_t character) {
  for (size_t at = 0; at < records.size(); at += recordSize) {
    const uint8_t* record = records.data() + at;
    if ((record[0] | record[1] << 8) == character) return {record + 3, rows};
  }
  return {};
}

Glyph FindGlyph(char16_t character) {
  constexpr size_t kNarrowSize = 22;
  constexpr size_t kWideSize = 44;
  for (const ByteSpan package : HiiPackages(efi::HiiPackageType::SimpleFonts)) {
    ByteReader in(package);
    in.Skip(sizeof(efi::HiiPackageHeader));
    const size_t narrow = in.Le16();
    const size_t wide = in.Le16();
    ByteSpan rows = FindRows(in.Bytes(narrow * kNarrowSize), kNarrowSize, kGlyphHeight, character);
    if (rows.empty())
      rows = FindRows(in.Bytes(wide * kWideSize), kWideSize, 2 * kGlyphHeight, character);
    if (!rows.empty()) return {{rows.begin(), rows.end()}};
  }
  const uint8_t bars = character == u' ' ? 0 : character;
  return {std::vector<uint8_t>(kGlyphHeight, bars), character >= u' ' && character <= u'~'};
}

Status NewImage(size_t width, efi::ImageOutput** image) {
  Buffer bitmap = Buffer::Allocate(width * kGlyphHeight * sizeof(BltPixel));
  if (!bitmap) return Status::OutOfResources;
  RETURN_IF_ERROR(
      PoolOut(BytesOf(efi::ImageOutput{static_cast<uint16_t>(width), kGlyphHeight}), image));
  (*image)->Bitmap = reinterpret_cast<BltPixel*>(bitmap.Release());
  return Status::Success;
}

void Draw(const Glyph& glyph, uint32_t flags, const efi::FontDisplayInfo* font,
          const efi::ImageOutput& image, size_t left, size_t top) {
  if (font == nullptr) font = &kSystemFont;
  for (size_t y = 0; y < kGlyphHeight && top + y < image.Height; ++y) {
    for (size_t x = 0; x < glyph.Width() && left + x < image.Width; ++x) {
      if (!glyph.IsInk(x, y) && (flags & efi::kHiiTransparent) != 0) continue;
      BltPixel color = glyph.IsInk(x, y) ? font->Foreground : font->Background;
      if ((flags & efi::kHiiDirectToScreen) == 0) {
        image.Bitmap[(top + y) * image.Width + left + x] = color;
      } else {
        IgnoreStatus(image.Screen->Blt(image.Screen, &color, efi::BltOperation::VideoFill, 0, 0,
                                       left + x, top + y, 1, 1, 0));
      }
    }
  }
}

// Draws one line: nothing that the driver asks for wraps.
Status EFIAPI StringToImage(Protocol*, uint32_t flags, const char16_t* text,
                            const efi::FontDisplayInfo* font, efi::ImageOutput** image, size_t x,
                            size_t y, efi::HiiRowInfo** rows, size_t* rowCount, size_t*) {
  constexpr size_t kDefaultWidth = 800;
  if ((flags & efi::kHiiClipCleanX) != 0 && (flags & efi::kHiiClip) == 0)
    return Status::InvalidParameter;
  if (*image == nullptr) RETURN_IF_ERROR(NewImage(kDefaultWidth, image));
  efi::HiiRowInfo row{.LineHeight = kGlyphHeight};
  for (; text[row.EndIndex] != 0; ++row.EndIndex) {
    const Glyph glyph = FindGlyph(text[row.EndIndex]);
    if (!glyph.Known && (flags & efi::kHiiIgnoreIfNoGlyph) != 0) continue;
    Draw(glyph, flags, font, **image, x + row.LineWidth, y);
    row.LineWidth += glyph.Width();
  }
  --row.EndIndex;
  if (rowCount != nullptr) *rowCount = 1;
  return rows != nullptr ? PoolOut(BytesOf(row), rows) : Status::Success;
}

Status EFIAPI GetGlyph(Protocol*, char16_t character, const efi::FontDisplayInfo* font,
                       efi::ImageOutput** image, size_t* baseline) {
  if (*image != nullptr) return Status::InvalidParameter;
  const Glyph glyph = FindGlyph(character);
  RETURN_IF_ERROR(NewImage(glyph.Width(), image));
  Draw(glyph, 0, font, **image, 0, 0);
  if (baseline != nullptr) *baseline = 0;
  return glyph.Known ? Status::Success : Status::WarnUnknownGlyph;
}

efi::HiiFontProtocol gFont{StringToImage, nullptr, GetGlyph, nullptr};

}  // namespace

void InstallHiiFont() { IgnoreStatus(InstallOnNewHandle(gFont)); }

}  // namespace qorv::test
