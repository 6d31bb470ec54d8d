#include "board/console/edid.h"

#include <numeric>

#include "platform/byte_writer.h"

namespace qorv::board {
namespace {

constexpr uint8_t kHeader[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// "QRV", five bits a letter.
constexpr uint16_t kManufacturer = ('Q' - '@') << 10 | ('R' - '@') << 5 | ('V' - '@');
constexpr size_t kProductAndDateSize = 8;
constexpr uint8_t kVersion[] = {1, 4};
constexpr uint8_t kDigitalInput = 0x80;
constexpr uint8_t kGamma22 = 120;
constexpr uint8_t kPreferredTimingIsNative = 0x02;
constexpr size_t kFirstTiming = 54;

constexpr uint32_t kRefreshHertz = 60;
constexpr uint32_t kHertzPerClockUnit = 10'000;
constexpr uint8_t kHorizontalBlanking = 160;
constexpr uint8_t kVerticalBlanking = 30;

// The low byte, the blanking, and bits 8 to 11 in a high nibble.
void WriteExtent(ByteWriter& out, uint32_t active, uint8_t blanking) {
  out.U8(static_cast<uint8_t>(active)).U8(blanking).U8(static_cast<uint8_t>(active >> 8 << 4));
}

}  // namespace

Edid BuildEdid(uint32_t width, uint32_t height) {
  ByteWriter out;
  out.Bytes(kHeader).Be16(kManufacturer).Zeros(kProductAndDateSize).Bytes(kVersion);
  out.U8(kDigitalInput).Zeros(2).U8(kGamma22).U8(kPreferredTimingIsNative);
  out.Zeros(kFirstTiming - out.Size());
  out.Le16(static_cast<uint16_t>((width + kHorizontalBlanking) * (height + kVerticalBlanking) *
                                 kRefreshHertz / kHertzPerClockUnit));
  WriteExtent(out, width, kHorizontalBlanking);
  WriteExtent(out, height, kVerticalBlanking);

  Edid edid{};
  CopyBytes(edid, out.Span());
  edid.back() = static_cast<uint8_t>(-std::accumulate(edid.begin(), edid.end(), 0));
  return edid;
}

}  // namespace qorv::board
