#include "board/console/glyphs.h"

#include <algorithm>
#include <vector>

#include "generated/text_glyphs.h"
#include "platform/byte_writer.h"
#include "platform/efi/hii_database.h"
#include "platform/handles.h"
#include "platform/pool.h"

namespace qorv::board {
namespace {

constexpr Guid kGlyphPackageList = "6B1E4D92-C7A3-4F58-9D06-E285F3A71C4B"_guid;
constexpr efi::BltPixel kColorMask = 0xFFFFFF;

const efi::HiiFontProtocol* gFont = nullptr;
// Sorted by character.
std::vector<Glyph> gGlyphs;

Glyph ReadGlyph(char16_t character) {
  PoolPtr<efi::ImageOutput> image;
  const Status status = gFont->GetGlyph(gFont, character, nullptr, OutPtr(image), nullptr);
  Glyph glyph{.Character = character, .Known = status == Status::Success, .Cells = 1};
  if (!image) return glyph;

  // The system font is drawn on black.
  const PoolPtr<efi::BltPixel> pixels(image->Bitmap);
  if (image->Width > efi::kGlyphWidth) glyph.Cells = 2;
  for (size_t y = 0; y < std::min<size_t>(image->Height, efi::kGlyphHeight); ++y) {
    for (size_t x = 0; x < std::min<size_t>(image->Width, 2 * efi::kGlyphWidth); ++x) {
      if ((pixels.get()[y * image->Width + x] & kColorMask) != 0) glyph.Rows[y] |= 1U << x;
    }
  }
  return glyph;
}

}  // namespace

Status InstallTextGlyphs() {
  gFont = LocateProtocol<efi::HiiFontProtocol>();
  const auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (gFont == nullptr || database == nullptr) return Status::NotFound;

  constexpr efi::HiiPackageHeader kEnd{sizeof(efi::HiiPackageHeader), efi::HiiPackageType::End};
  constexpr efi::HiiPackageList kList{kGlyphPackageList,
                                      sizeof kList + sizeof kTextGlyphPackage + sizeof kEnd};
  ByteWriter list;
  list.Write(kList).Bytes(kTextGlyphPackage).Write(kEnd);
  efi::HiiHandle handle = nullptr;
  return database->NewPackageList(
      database, reinterpret_cast<const efi::HiiPackageList*>(list.Span().data()), nullptr, &handle);
}

Glyph FindGlyph(char16_t character) {
  const auto place = std::ranges::lower_bound(gGlyphs, character, {}, &Glyph::Character);
  if (place != gGlyphs.end() && place->Character == character) return *place;
  return *gGlyphs.insert(place, ReadGlyph(character));
}

}  // namespace qorv::board
