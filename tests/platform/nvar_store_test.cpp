#include "platform/nvar_store.h"

#include <numeric>

#include "platform/byte_writer.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr Guid kVendor = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint8_t kInUse = 0x80;
constexpr uint8_t kExtended = 0x10;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kNamed = 0x06;  // an inline GUID and an ASCII name
constexpr uint32_t kLast = 0xFFFFFF;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Record(uint8_t flags, const Bytes& body, uint32_t next = kLast) {
  return ByteWriter()
      .Le32(0x5241564E)
      .Le16(10 + body.size())
      .Le32(next | flags << 24)
      .Bytes(body)
      .Take();
}

Bytes Named(const char* name, const Bytes& data) {
  return ByteWriter().Write(kVendor).AsciiString(name).Bytes(data).Take();
}

Bytes Holding(uint8_t value, uint32_t next = kLast) {
  return Record(kInUse | kNamed, Named("Setup", {value}), next);
}

Bytes Checksummed(uint8_t value, uint8_t error) {
  Bytes record = Record(kInUse | kNamed | kExtended, Named("Setup", {value, 1, 0, 4, 0}));
  record[record.size() - 3] =
      error - std::accumulate(record.begin() + 9, record.end(), record[4] + record[5]);
  return record;
}

TEST(NvarStore, FindsTheNewestValidValue) {
  const uint32_t size = Holding(0).size();
  const Bytes erased(40, 0xFF);
  const Bytes table = ByteWriter().Write(kVendor).Write(Guid{}).Take();
  const auto indexed = [](uint8_t index) {
    return Record(kInUse, ByteWriter().U8(index).Utf16String(u"Setup").U8(7).Take());
  };
  const struct {
    const char* What;
    Bytes Store;
    std::optional<Bytes> Value;
  } cases[] = {
      {"after another", Record(kInUse | kNamed, Named("Set", {9})) + Holding(1), Bytes{1}},
      {"a wide name and a GUID from the table", indexed(1) + erased + table, Bytes{7}},
      {"another GUID", indexed(0) + erased + table, {}},
      {"a GUID index past the store", indexed(200) + erased + table, {}},
      {"a chain",
       Holding(1, size) + Record(kInUse | kDataOnly, {2}, 11) + Record(kInUse | kDataOnly, {3, 3}),
       Bytes{3, 3}},
      {"a link into free space", Holding(1, size) + erased, Bytes{1}},
      {"a link that goes back into the record", Holding(1, 4), {}},
      {"deleted", Record(kNamed, Named("Setup", {1})) + Holding(2), Bytes{2}},
      {"a bad first record", Checksummed(1, 1) + Holding(2), {}},
      {"a good checksum", Checksummed(5, 0), Bytes{5}},
      {"a bad checksum is stepped over",
       Record(kNamed, Named("Old", {1})) + Checksummed(1, 1) + Holding(2), Bytes{2}},
      {"an extended header longer than the record",
       Record(kInUse | kNamed | kExtended, Named("Setup", {1, 0xFF, 0})),
       {}},
      {"a name without an end",
       Record(kInUse | kNamed, ByteWriter().Write(kVendor).Le32(0x75746553).U8('p').Take()) +
           Bytes(4),
       {}},
  };
  for (const auto& [what, store, expected] : cases) {
    const auto value = NvarGetVariable(NvarInitStore(store), u"Setup", kVendor);
    EXPECT_EQ(value ? std::optional(Bytes(value->begin(), value->end())) : std::nullopt, expected)
        << what;
  }
}

TEST(NvarStore, ACutStoreHasNoValue) {
  const Bytes whole = Checksummed(1, 0);
  for (auto end = whole.begin(); end != whole.end(); ++end) {
    EXPECT_FALSE(NvarGetVariable(NvarInitStore(Bytes(whole.begin(), end)), u"Setup", kVendor));
  }
}

}  // namespace
}  // namespace qorv::test
