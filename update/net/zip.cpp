#include "update/net/zip.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/byte_reader.h"
#include "platform/services.h"
#include "platform/status_code.h"
#include "platform/text.h"
#include "update/net/inflate.h"

namespace qorv {
namespace {

constexpr size_t kLongestEntryName = 127;

struct [[gnu::packed]] ZipLocalFileHeader {
  uint32_t Signature;
  uint16_t VersionNeeded;
  uint16_t Flags;
  uint16_t Method;
  uint32_t Modified;
  uint32_t Crc32;
  uint32_t CompressedSize;
  uint32_t UncompressedSize;
  uint16_t NameLength;
  uint16_t ExtraLength;
};
static_assert(sizeof(ZipLocalFileHeader) == 30);

struct ZipEntry {
  std::u16string Name;
  ByteSpan Compressed;
  uint32_t Size;
  uint32_t Crc32;
};

// No signature covers the name, so it must not choose where the file goes.
std::optional<std::u16string> BaseName(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of("/\\:") + 1, kLongestEntryName);
  if (name.find_first_not_of(". ") == name.npos) return std::nullopt;
  std::u16string wide = Widen(name);
  std::ranges::replace_if(wide, std::not_fn(IsPrintableAscii), u'_');
  return wide;
}

std::optional<ZipEntry> ReadZipLocalHeader(ByteSpan archive) {
  ByteReader in(archive);
  const auto header = in.Read<ZipLocalFileHeader>();
  auto name = BaseName(AsciiFromBytes(in.Bytes(header.NameLength)));
  in.Skip(header.ExtraLength);
  const ByteSpan compressed = in.Bytes(header.CompressedSize);
  const uint32_t size = header.UncompressedSize;
  if (!in.Ok() || !name || size == 0 || size > kLargestDownload) return std::nullopt;
  return ZipEntry{std::move(*name), compressed, size, header.Crc32};
}

bool CheckCRC32(ByteSpan data, uint32_t expected) {
  uint32_t crc = 0;
  if (Failed(gBootServices->CalculateCrc32(data.data(), data.size(), &crc)) || crc != expected) {
    DebugPrint("Check CRC32 error: %x != %x\n", crc, expected);
    return false;
  }
  DebugPrint("Check CRC32 ok!!\n");
  return true;
}

}  // namespace

Status Unzip_ROM(ByteSpan archive, Buffer& contents, std::u16string& name) {
  auto entry = ReadZipLocalHeader(archive);
  if (!entry) return Status::LoadError;
  Buffer output = Buffer::Allocate(entry->Size);
  if (!output) return Status::OutOfResources;

  MutableByteSpan produced = output.Span();
  const bool whole =
      puff(produced, entry->Compressed) == InflateResult::Done && produced.size() == entry->Size;
  if (!whole || !CheckCRC32(produced, entry->Crc32)) return Status::CrcError;
  contents = std::move(output);
  name = std::move(entry->Name);
  return Status::Success;
}

}  // namespace qorv
