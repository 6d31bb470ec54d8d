// Image files, as a USB stick can supply them.

#include <zlib.h>

#include "gui/runtime/image_loader.h"
#include "platform/byte_reader.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {
namespace {

// Goes on only if the loader recognises the target's own format, so the png target never spends
// time in the JPEG decoder. No bitmap is a valid outcome for a broken file.
void Decode(kit::ImageFormat format, ByteSpan file) {
  const auto decoder = CreateImageDecoder(file);
  if (!decoder || decoder->GetFormat() != format) return;
  const auto bitmap = decoder->OnDecode(file);
  // The product is taken in 64 bits, since 65536 by 65536 would not fit into 32.
  Require(!bitmap || int64_t{bitmap->Width()} * bitmap->Height() <= kit::kMaxImagePixels,
          "a decoded image keeps within the limit");
}

// An attacker computes checksums; the fuzzer cannot.
Input WithChunkChecksums(ByteSpan png) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kChunkTypeSize = 4;
  Input file(png.begin(), png.end());
  ByteReader in(png);
  // A chunk is a length, a type, that many bytes and a checksum over type and data. With a first
  // length of 13, the 17 bytes from 12 to 28 are summed, the result is written at 29, and the loop
  // steps over it.
  for (in.Skip(kSignatureSize); !in.AtEnd(); in.Skip(sizeof(uint32_t))) {
    const ByteSpan chunk = in.Bytes(kChunkTypeSize + in.Be32());
    // PNG stores the checksum with its highest byte first, hence the swap.
    const uint32_t checksum = __builtin_bswap32(crc32_z(0, chunk.data(), chunk.size()));
    CopyBytes(MutableByteSpan(file).subspan(in.Position()), BytesOf(checksum));
  }
  return file;
}

const bool kPng = RegisterFuzzTarget({.Name = "png", .Run = [](ByteSpan file) {
                                        Decode(kit::ImageFormat::Png, WithChunkChecksums(file));
                                      }});
const bool kJpeg = RegisterFuzzTarget(
    {.Name = "jpeg", .Run = [](ByteSpan file) { Decode(kit::ImageFormat::Jpeg, file); }});
const bool kBmp = RegisterFuzzTarget(
    {.Name = "bmp", .Run = [](ByteSpan file) { Decode(kit::ImageFormat::Bmp, file); }});

}  // namespace
}  // namespace qorv::test
