#include "gui/kit/png_decoder.h"

#include <png.h>

#include "platform/byte_reader.h"
#include "platform/scope_exit.h"

namespace qorv::kit {
namespace {

constexpr size_t kSignatureBytesChecked = 4;

// libpng reports errors by longjmp, so no function between a setjmp and libpng may hold an object
// with a destructor.

void ReadBytes(png_structp png, png_bytep bytes, size_t count) {
  auto& reader = *static_cast<ByteReader*>(png_get_io_ptr(png));
  CopyBytes({bytes, count}, reader.Bytes(count));
  if (!reader.Ok()) png_longjmp(png, 1);
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

bool ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  // Skips every chunk that does not make pixels, and with them all compressed texts and profiles.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  return true;
}

bool ReadColors(png_structp png, png_infop info, Bitmap& bitmap) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != bitmap.RowBytes()) return false;

  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap.Height(); ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(bitmap.Row(y)), nullptr);
    }
  }
  return true;
}

}  // namespace

bool PngDecoder::Recognizes(std::span<const uint8_t> file) {
  return file.size() >= kSignatureBytesChecked &&
         png_sig_cmp(file.data(), 0, kSignatureBytesChecked) == 0;
}

std::optional<Bitmap> PngDecoder::OnDecode(std::span<const uint8_t> file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit release([&] { png_destroy_read_struct(&png, &info, nullptr); });
  if (!info) return std::nullopt;

  ByteReader reader(file);
  png_set_read_fn(png, &reader, ReadBytes);
  if (!ReadHeader(png, info)) return std::nullopt;

  auto bitmap = CreateBitmap(png_get_image_width(png, info), png_get_image_height(png, info));
  if (!bitmap || !ReadColors(png, info, *bitmap)) return std::nullopt;
  bitmap->ConvertFromColors();
  return bitmap;
}

}  // namespace qorv::kit
