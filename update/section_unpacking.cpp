#include "update/section_unpacking.h"

#include <lzma.h>

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/efi/section_decoders.h"
#include "platform/handles.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

constexpr uint8_t kNotCompressed = 0;
constexpr uint8_t kStandardCompression = 1;

struct [[gnu::packed]] LzmaHeader {
  uint8_t Properties;
  uint32_t DictionarySize;
  uint64_t Size;
};
static_assert(sizeof(LzmaHeader) == 13);

// The firmware's decoders believe what the data begins with. Each of these reads that much, and
// gives the most that its decoder will allocate.

uint64_t SizeOfLzma(ByteReader& data) { return data.Read<LzmaHeader>().Size; }

uint64_t SizeOfStandard(ByteReader& data) {
  const uint32_t packedSize = data.Le32();
  const uint32_t size = data.Le32();
  data.Skip(packedSize);
  return size;
}

uint64_t SizeOfBrotli(ByteReader& data) {
  const uint64_t size = data.Le64();
  const uint64_t scratchSize = data.Le64();
  return std::max(size, scratchSize);
}

uint64_t SizeOfPlain(ByteReader& data) { return data.Remaining(); }

struct GuidedFormat {
  Guid Name;
  uint64_t (*UnpackedSize)(ByteReader& data);
  size_t ProofSize = 0;  // The checksum or the certificate between the header and the data.
};

constexpr size_t kRsa2048CertificateSize = sizeof(Guid) + 256 + 256;  // hash type, key, signature

// The file names the protocol whose first member is called, so it may name only these.
constexpr GuidedFormat kGuidedFormats[] = {
    {"EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid, SizeOfLzma},
    {"D42AE6BD-1352-4BFB-909A-CA72A6EAE889"_guid, SizeOfLzma},      // with the x86 filter
    {"A31280AD-481E-41B6-95E8-127F4C984779"_guid, SizeOfStandard},  // with a wide window
    {"3D532050-5CDA-4FD0-879E-0F7F630D5AFB"_guid, SizeOfBrotli},
    {"FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid, SizeOfPlain, sizeof(uint32_t)},  // CRC-32
    {"A7717414-C616-4977-9420-844712A735BF"_guid, SizeOfPlain, kRsa2048CertificateSize},
};

Status Reserve(uint64_t size, size_t limit, Buffer& output) {
  if (size == 0 || size > limit) return Status::BadBufferSize;
  output = Buffer::Allocate(size);
  return output ? Status::Success : Status::OutOfResources;
}

Status DecompressStandard(ByteSpan data, size_t limit, Buffer& output) {
  auto* decoder = LocateProtocol<efi::DecompressProtocol>();
  if (decoder == nullptr) return Status::NotFound;
  ByteReader in(data);
  if (SizeOfStandard(in) > limit) return Status::BadBufferSize;
  if (!in.Ok()) return Status::InvalidParameter;

  const auto dataSize = static_cast<uint32_t>(data.size());
  uint32_t size = 0;
  uint32_t scratchSize = 0;
  RETURN_IF_ERROR(decoder->GetInfo(decoder, data.data(), dataSize, &size, &scratchSize));
  RETURN_IF_ERROR(Reserve(size, limit, output));
  Buffer scratch = Buffer::Allocate(scratchSize);
  if (!scratch) return Status::OutOfResources;
  return decoder->Decompress(decoder, data.data(), dataSize, output.data(), size, scratch.data(),
                             scratchSize);
}

Status DecompressLzma(ByteSpan data, size_t limit, Buffer& output) {
  ByteReader in(data);
  auto header = in.Read<LzmaHeader>();
  if (in.AtEnd()) return Status::InvalidParameter;
  header.Size = static_cast<uint32_t>(header.Size);
  RETURN_IF_ERROR(Reserve(header.Size, limit, output));
  // The decoder allocates the dictionary that it is told of, but needs no more than the output.
  if (header.DictionarySize > header.Size)
    header.DictionarySize = static_cast<uint32_t>(header.Size);

  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) return Status::OutOfResources;
  const ScopeExit end([&stream] { lzma_end(&stream); });
  stream.next_out = output.data();
  stream.avail_out = output.size();
  for (const ByteSpan piece : {BytesOf(header), in.Rest()}) {
    stream.next_in = piece.data();
    stream.avail_in = piece.size();
    const lzma_ret result = lzma_code(&stream, LZMA_RUN);
    if (result != LZMA_OK && result != LZMA_STREAM_END) return Status::VolumeCorrupted;
  }
  return stream.avail_out == 0 ? Status::Success : Status::VolumeCorrupted;
}

}  // namespace

Status DecompressFfsSection(ByteSpan section, size_t limit, Buffer& sections) {
  ByteReader in(section);
  in.Skip(kSectionHeaderSize + sizeof(uint32_t));  // The data itself states its size.
  const uint8_t compression = in.U8();
  const ByteSpan data = in.Rest();
  if (!in.Ok()) return Status::InvalidParameter;

  if (compression == kStandardCompression) return DecompressStandard(data, limit, sections);
  if (compression != kNotCompressed) return DecompressLzma(data, limit, sections);
  RETURN_IF_ERROR(Reserve(data.size(), limit, sections));
  CopyBytes(sections, data);
  return Status::Success;
}

Status ExtractGuidedSection(ByteSpan section, size_t limit, Buffer& sections) {
  ByteReader in(section);
  in.Skip(kSectionHeaderSize);
  const auto name = in.Read<Guid>();
  const uint16_t dataOffset = in.Le16();
  in.Skip(sizeof(uint16_t));  // attributes

  const auto* format = std::ranges::find(kGuidedFormats, name, &GuidedFormat::Name);
  if (format == std::end(kGuidedFormats)) return Status::Unsupported;
  in.Skip(format->ProofSize);
  if (dataOffset < in.Position()) in.Fail();
  in.Seek(dataOffset);
  if (format->UnpackedSize(in) > limit) return Status::BadBufferSize;
  if (!in.Ok()) return Status::InvalidParameter;
  const auto* extractor = static_cast<efi::GuidedSectionExtractionProtocol*>(LocateProtocol(name));
  if (extractor == nullptr) return Status::NotFound;

  void* output = nullptr;
  size_t size = 0;
  uint32_t verdict = 0;
  RETURN_IF_ERROR(extractor->ExtractSection(extractor, section.data(), &output, &size, &verdict));
  sections = Buffer::Adopt(output, size);
  if (verdict & efi::GuidedSectionExtractionProtocol::kTestFailed) return Status::SecurityViolation;
  return size <= limit ? Status::Success : Status::BadBufferSize;
}

}  // namespace qorv
