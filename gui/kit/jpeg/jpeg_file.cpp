#include "gui/kit/jpeg/jpeg_file.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_reader.h"

namespace qorv {
namespace {

enum class Marker : uint8_t {
  BaselineFrame = 0xC0,
  HuffmanTables = 0xC4,
  StartOfImage = 0xD8,
  EndOfImage = 0xD9,
  StartOfScan = 0xDA,
  QuantisationTables = 0xDB,
  RestartInterval = 0xDD,
  Application0 = 0xE0,
};

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kJfifTag[] = {'J', 'F', 'I', 'F', 0};
constexpr uint8_t kSamplePrecision = 8;
constexpr uint8_t kComponentCount = 3;
constexpr uint8_t kSampling1x1 = 0x11;
constexpr uint8_t kSampling2x2 = 0x22;
constexpr uint8_t kAcTableClass = 0x10;

// Any number of prefix bytes may stand before a marker.
std::optional<Marker> ReadMarker(ByteReader& in) {
  uint8_t code = in.U8();
  if (code != kMarkerPrefix) return std::nullopt;
  while (code == kMarkerPrefix) code = in.U8();
  if (!in.Ok()) return std::nullopt;
  return Marker{code};
}

std::optional<std::span<const uint8_t>> ReadSegment(ByteReader& in) {
  const uint16_t length = in.Be16();
  if (length < sizeof length) return std::nullopt;
  const auto body = in.Bytes(length - sizeof length);
  if (!in.Ok()) return std::nullopt;
  return body;
}

JpegComponentTables* TablesNumbered(JpegFile& file, uint8_t number) {
  if (number > 1) return nullptr;
  return number == 0 ? &file.Luma : &file.Chroma;
}

bool ReadQuantisationTables(ByteReader in, JpegFile& file) {
  while (in.Remaining() != 0) {
    JpegComponentTables* tables = TablesNumbered(file, in.U8());
    if (tables == nullptr || !tables->Quantisation.empty()) return false;
    tables->Quantisation = in.Bytes(kJpegBlockSize);
    if (!in.Ok()) return false;
  }
  return true;
}

JpegHuffmanTable JpegBuildHuffmanTable(ByteReader& in) {
  const ByteSpan counts = in.Bytes(kJpegMaxCodeLength);
  return {counts, in.Bytes(std::accumulate(counts.begin(), counts.end(), size_t{0}))};
}

bool ReadHuffmanTables(ByteReader in, JpegFile& file) {
  while (in.Remaining() != 0) {
    const uint8_t classAndNumber = in.U8();
    JpegComponentTables* tables = TablesNumbered(file, classAndNumber & ~kAcTableClass);
    if (tables == nullptr) return false;
    JpegHuffmanTable& table = (classAndNumber & kAcTableClass) != 0 ? tables->Ac : tables->Dc;
    if (!table.Counts.empty()) return false;
    table = JpegBuildHuffmanTable(in);
    if (!in.Ok()) return false;
  }
  return true;
}

uint8_t ReadComponentSampling(ByteReader& in) {
  in.Skip(1);  // The component's id.
  const uint8_t sampling = in.U8();
  in.Skip(1);  // Its quantisation table.
  return sampling;
}

bool ReadFrame(ByteReader in, JpegFile& file) {
  if (in.U8() != kSamplePrecision) return false;
  file.Height = in.Be16();
  file.Width = in.Be16();
  if (in.U8() != kComponentCount) return false;
  const uint8_t luma = ReadComponentSampling(in);
  const uint8_t blue = ReadComponentSampling(in);
  const uint8_t red = ReadComponentSampling(in);
  file.Sampling = JpegSampling::Unsupported;
  if (blue == kSampling1x1 && red == kSampling1x1) {
    if (luma == kSampling1x1) file.Sampling = JpegSampling::FullChroma;
    if (luma == kSampling2x2) file.Sampling = JpegSampling::QuarterChroma;
  }
  return in.Ok();
}

bool IsJfifSegment(std::span<const uint8_t> body) {
  return std::ranges::equal(body.first(std::min(body.size(), sizeof kJfifTag)), kJfifTag);
}

bool IsComplete(const JpegComponentTables& tables) {
  return !tables.Quantisation.empty() && !tables.Dc.Counts.empty() && !tables.Ac.Counts.empty();
}

bool IsComplete(const JpegFile& file) {
  return file.Width != 0 && file.Height != 0 && IsComplete(file.Luma) && IsComplete(file.Chroma);
}

bool ApplySegment(Marker marker, std::span<const uint8_t> body, JpegFile& file) {
  switch (marker) {
    case Marker::BaselineFrame: return ReadFrame(ByteReader(body), file);
    case Marker::QuantisationTables: return ReadQuantisationTables(ByteReader(body), file);
    case Marker::HuffmanTables: return ReadHuffmanTables(ByteReader(body), file);
    case Marker::RestartInterval:
    case Marker::EndOfImage: return false;
    default: return true;
  }
}

}  // namespace

// Segments are stepped over by their length: an embedded thumbnail has markers of its own.
std::optional<JpegFile> JpegParseMarkers(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (ReadMarker(in) != Marker::StartOfImage) return std::nullopt;

  JpegFile file;
  bool isJfif = false;
  while (const auto marker = ReadMarker(in)) {
    const auto body = ReadSegment(in);
    if (!body || !ApplySegment(*marker, *body, file)) break;
    if (marker == Marker::Application0 && IsJfifSegment(*body)) isJfif = true;
    if (marker == Marker::StartOfScan) {
      if (!isJfif || !IsComplete(file)) break;
      file.Scan = in.Rest();
      return file;
    }
  }
  return std::nullopt;
}

}  // namespace qorv
