// What the update unpacks: a downloaded archive, the stream in it, and a firmware image.

#include <zlib.h>

#include "platform/bios_capsule.h"
#include "platform/protocols/lumo_flash.h"
#include "tests/fuzz/fuzz_target.h"
#include "update/image_search.h"
#include "update/net/inflate.h"
#include "update/net/signature.h"
#include "update/net/zip.h"

namespace qorv::test {
namespace {

// Far below the driver's own limits, at which filling memory would take all the time.
constexpr size_t kLargestInflated = 64 << 10;
constexpr size_t kMostUnpackedBytes = 1 << 20;

void Unzip(ByteSpan archive) {
  Buffer contents;
  std::u16string name;
  if (Failed(Unzip_ROM(archive, contents, name))) return;
  Require(name.find_first_of(u"/\\:") == name.npos && name.find_first_not_of(u'.') != name.npos,
          "an entry's name cannot choose a folder");
}

std::optional<Input> InflateWithZlib(ByteSpan stream) {
  Input output(kLargestInflated);
  z_stream state{.next_in = const_cast<uint8_t*>(stream.data()),
                 .avail_in = static_cast<uInt>(stream.size()),
                 .next_out = output.data(),
                 .avail_out = kLargestInflated};
  inflateInit2(&state, -MAX_WBITS);
  const bool whole = inflate(&state, Z_FINISH) == Z_STREAM_END;
  output.resize(state.total_out);
  inflateEnd(&state);
  return whole ? std::optional(std::move(output)) : std::nullopt;
}

void Inflate(ByteSpan stream) {
  Input room(kLargestInflated);
  MutableByteSpan output = room;
  const bool whole = puff(output, stream) == InflateResult::Done;
  if (const auto expected = InflateWithZlib(stream))
    Require(whole && SameBytes(output, *expected), "a sound stream gives what zlib makes of it");
}

void SearchImage(ByteSpan file) {
  IsSignedCapsule(file);
  ImageSearch search(kMostUnpackedBytes);
  const ByteSpan image = file.subspan(CapsuleImageOffset(file).value_or(0));
  const auto driver = search.FindFfsFileSection(image, FlashDriverFileGuid, efi::SectionType::Pe32);
  RequireReadable(driver.value_or(ByteSpan()));
}

const bool kZip = RegisterFuzzTarget({.Name = "zip", .Run = Unzip});
const bool kInflate = RegisterFuzzTarget({.Name = "inflate", .Run = Inflate});
const bool kImage = RegisterFuzzTarget({.Name = "firmware-image", .Run = SearchImage});

}  // namespace
}  // namespace qorv::test
