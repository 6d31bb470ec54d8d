#include "board/network/tcp_segment_size.h"

#include "tests/support/printers.h"
#include "tests/support/update_server.h"

namespace qorv::test {
namespace {

// With eight bytes of TCP options, and a checksum over the segment alone.
Bytes Datagram(const std::string& flags, const std::string& options) {
  constexpr size_t kSegment = 20, kChecksum = kSegment + 16;
  Bytes bytes = FromHex(
      "4500 0030 0001 4000 4006 0000 0A000001 0A000002"
      "04F6 0050 12345678 00000000 70" +
      flags + "FFFF 0000 0000" + options);
  uint32_t sum = 0;
  for (size_t i = kSegment; i < bytes.size(); i += 2) sum += bytes[i] << 8 | bytes[i + 1];
  CopyBytes(MutableByteSpan(bytes).subspan(kChecksum), BytesOf(__builtin_bswap16(~(sum % 0xFFFF))));
  return bytes;
}

TEST(TcpSegmentSize, IsLoweredInASynWithItsChecksum) {
  const std::array<const char*, 3> cases[] = {
      {"02", "020405B4 01010101", "020405AC 01010101"},
      {"12", "030307 0204FFFF 00", "030307 020405AC 00"},  // at an odd offset
      {"02", "02040218 01010101", "02040218 01010101"},
      {"10", "020405B4 01010101", "020405B4 01010101"},
      {"02", "0300 020405B4 0101", "0300 020405B4 0101"},
      {"02", "0101010101 020405", "0101010101 020405"},
  };
  for (const auto& [flags, before, after] : cases) {
    Bytes datagram = Datagram(flags, before);
    board::LimitTcpSegmentSize(datagram, kPppoeMru);
    EXPECT_EQ(datagram, Datagram(flags, after)) << before;
  }
}

}  // namespace
}  // namespace qorv::test
