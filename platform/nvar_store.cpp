#include "platform/nvar_store.h"

#include <numeric>
#include <string>

#include "platform/byte_reader.h"
#include "platform/text.h"

namespace qorv {
namespace {

struct NvarRecordHeader {
  static constexpr size_t kSize = 10;
  static constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
  static constexpr uint16_t kErasedSize = 0xFFFF;
  static constexpr uint32_t kNoNext = 0xFFFFFF;

  static constexpr uint8_t kErasedFlags = 0xFF;
  static constexpr uint8_t kInUse = 0x80;
  static constexpr uint8_t kExtendedHeader = 0x10;
  static constexpr uint8_t kDataOnly = 0x08;
  static constexpr uint8_t kInlineGuid = 0x04;
  static constexpr uint8_t kAsciiName = 0x02;

  uint32_t Signature;
  uint16_t Size;
  uint32_t Next;  // from this record to the one with newer data
  uint8_t Flags;

  bool Has(uint8_t flag) const { return (Flags & flag) != 0; }
  bool FitsIn(size_t room) const { return Size > kSize && Size != kErasedSize && Size <= room; }
};

// A bit of the extended header's first byte.
constexpr uint8_t kHasChecksum = 0x01;

struct NvarRecord {
  NvarRecordHeader Header;
  Guid Vendor;
  std::u16string Name;
  ByteSpan Data;

  bool IsVariable() const {
    return Header.Has(NvarRecordHeader::kInUse) && !Header.Has(NvarRecordHeader::kDataOnly);
  }
};

NvarRecordHeader ReadHeader(const NvarStore& store, size_t offset) {
  ByteReader in(store.Bytes);
  in.Seek(offset);
  return {in.Le32(), in.Le16(), in.Le24(), in.U8()};
}

// The link is left out of the sum, because it is written later than the rest.
bool SumsToZero(const NvarRecordHeader& header, ByteSpan body) {
  const unsigned headerSum = (header.Size & UINT8_MAX) + (header.Size >> 8) + header.Flags;
  return static_cast<uint8_t>(std::accumulate(body.begin(), body.end(), headerSum)) == 0;
}

// The extended header ends with its own length.
std::optional<ByteSpan> WithoutExtendedHeader(const NvarRecordHeader& header, ByteSpan body) {
  if (!header.Has(NvarRecordHeader::kExtendedHeader)) return body;
  if (body.size() < sizeof(uint16_t)) return std::nullopt;
  const uint16_t length = ByteReader(body.last(sizeof(uint16_t))).Le16();
  if (length < sizeof(uint16_t) || length > body.size()) return std::nullopt;
  const bool checked =
      (body.last(length).front() & kHasChecksum) != 0 && header.Has(NvarRecordHeader::kInUse);
  if (checked && !SumsToZero(header, body)) return std::nullopt;
  return body.first(body.size() - length);
}

// The table of GUIDs grows backwards from the end of the store.
Guid ReadIndexedGuid(const NvarStore& store, ByteReader& in) {
  const size_t distance = (size_t{in.U8()} + 1) * sizeof(Guid);
  if (distance <= store.Bytes.size()) return ByteReader(store.Bytes.last(distance)).Read<Guid>();
  in.Fail();
  return {};
}

std::optional<NvarRecord> ParseRecord(const NvarStore& store, size_t offset) {
  using Header = NvarRecordHeader;
  const Header header = ReadHeader(store, offset);
  if (header.Signature != Header::kSignature || header.Flags == Header::kErasedFlags)
    return std::nullopt;
  const size_t room = store.Bytes.size() - offset;
  if (!header.FitsIn(room)) return std::nullopt;
  if (header.Next != Header::kNoNext && (header.Next < header.Size || header.Next > room))
    return std::nullopt;

  const auto body = WithoutExtendedHeader(
      header, store.Bytes.subspan(offset + Header::kSize, header.Size - Header::kSize));
  if (!body) return std::nullopt;
  ByteReader in(*body);
  NvarRecord record{header};
  if (!header.Has(Header::kDataOnly)) {
    record.Vendor = header.Has(Header::kInlineGuid) ? in.Read<Guid>() : ReadIndexedGuid(store, in);
    record.Name = header.Has(Header::kAsciiName) ? Widen(in.AsciiString()) : in.Utf16String();
  }
  record.Data = in.Rest();
  if (!in.Ok()) return std::nullopt;
  return record;
}

// A damaged record is stepped over as long as its size makes sense.
std::optional<size_t> FindVariableFrom(const NvarStore& store, size_t offset) {
  while (offset < store.Bytes.size()) {
    if (const auto record = ParseRecord(store, offset); record && record->IsVariable())
      return offset;
    const NvarRecordHeader header = ReadHeader(store, offset);
    if (!header.FitsIn(store.Bytes.size() - offset)) break;
    offset += header.Size;
  }
  return std::nullopt;
}

}  // namespace

NvarStore NvarInitStore(ByteSpan bytes, size_t headerLength) {
  NvarStore store{bytes};
  if (NvarIsValidRecord(store, headerLength))
    store.FirstRecord = FindVariableFrom(store, headerLength);
  return store;
}

bool NvarIsValidRecord(const NvarStore& store, size_t record) {
  return ParseRecord(store, record).has_value();
}

std::optional<size_t> NvarNextRecord(const NvarStore& store, size_t record) {
  const auto current = ParseRecord(store, record);
  return FindVariableFrom(store, current ? record + current->Header.Size : record);
}

bool NvarRecordMatches(const NvarStore& store, size_t record, std::u16string_view name,
                       const Guid& vendor) {
  const auto parsed = ParseRecord(store, record);
  return parsed && parsed->Name == name && parsed->Vendor == vendor;
}

std::optional<size_t> NvarFindRecord(const NvarStore& store, std::u16string_view name,
                                     const Guid& vendor) {
  auto record = NvarFirstRecord(store);
  while (record && !NvarRecordMatches(store, *record, name, vendor))
    record = NvarNextRecord(store, *record);
  return record;
}

ByteSpan NvarIterate(const NvarStore& store, size_t record) {
  ByteSpan newest;
  while (const auto parsed = ParseRecord(store, record)) {
    newest = parsed->Data;
    if (parsed->Header.Next == NvarRecordHeader::kNoNext) break;
    record += parsed->Header.Next;
  }
  return newest;
}

std::optional<ByteSpan> NvarGetVariable(const NvarStore& store, std::u16string_view name,
                                        const Guid& vendor) {
  const auto record = NvarFindRecord(store, name, vendor);
  if (!record) return std::nullopt;
  return NvarIterate(store, *record);
}

}  // namespace qorv
