#include "board/pointer/hid_report.h"

#include <algorithm>
#include <vector>

#include "platform/byte_reader.h"

namespace qorv::board {
namespace {

// An item's prefix byte without its two size bits.
enum class Tag : uint8_t {
  Input = 0x80,
  Output = 0x90,
  Collection = 0xA0,
  Feature = 0xB0,
  EndCollection = 0xC0,
  UsagePage = 0x04,
  LogicalMinimum = 0x14,
  LogicalMaximum = 0x24,
  ReportSize = 0x74,
  ReportId = 0x84,
  ReportCount = 0x94,
  Push = 0xA4,
  Pop = 0xB4,
  Usage = 0x08,
  UsageMinimum = 0x18,
};
constexpr uint8_t kSizeBits = 0x03;
constexpr uint8_t kLongItemPrefix = 0xFE;

// Usages with their page in the upper half.
constexpr uint32_t kUsagePointer = 0x00010001;
constexpr uint32_t kUsageMouse = 0x00010002;
constexpr uint32_t kUsageX = 0x00010030;
constexpr uint32_t kUsageY = 0x00010031;
constexpr uint32_t kUsageWheel = 0x00010038;
constexpr uint32_t kUsageFirstButton = 0x00090001;

constexpr uint32_t kInputConstant = 0x01;
constexpr uint32_t kInputVariable = 0x02;
constexpr uint32_t kInputRelative = 0x04;
constexpr uint32_t kApplicationCollection = 1;
constexpr uint32_t kMaxFieldBits = 32;
constexpr uint32_t kMaxReportBits = 1024 * 8;

int32_t SignExtend(uint32_t value, uint32_t bits) {
  if (bits == 0) return 0;
  const uint32_t unused = kMaxFieldBits - bits;
  return static_cast<int32_t>(value << unused) >> unused;
}

struct Item {
  Tag Kind;
  uint32_t Value;
  uint32_t Bits;
};

Item ReadItem(ByteReader& in) {
  const uint8_t prefix = in.U8();
  const auto kind = static_cast<Tag>(prefix & ~kSizeBits);
  if (prefix == kLongItemPrefix) {
    in.Skip(in.U8() + 1u);
    return {kind, 0, 0};
  }
  switch (prefix & kSizeBits) {
    case 0: return {kind, 0, 0};
    case 1: return {kind, in.U8(), 8};
    case 2: return {kind, in.Le16(), 16};
    default: return {kind, in.Le32(), 32};
  }
}

class DescriptorParser {
 public:
  // False when the descriptor cannot be followed any further.
  bool Take(const Item& item) {
    switch (item.Kind) {
      case Tag::UsagePage: globals_.UsagePage = item.Value; break;
      case Tag::LogicalMinimum: globals_.Minimum = SignExtend(item.Value, item.Bits); break;
      case Tag::LogicalMaximum:
        globals_.Maximum = globals_.Minimum < 0 ? SignExtend(item.Value, item.Bits)
                                                : static_cast<int32_t>(item.Value);
        break;
      case Tag::ReportSize: globals_.ReportSize = item.Value; break;
      case Tag::ReportCount: globals_.ReportCount = item.Value; break;
      case Tag::ReportId: globals_.ReportId = static_cast<uint8_t>(item.Value); break;
      case Tag::Push: pushed_.push_back(globals_); break;
      case Tag::Pop:
        if (pushed_.empty()) return false;
        globals_ = pushed_.back();
        pushed_.pop_back();
        break;
      case Tag::Usage: usages_.push_back(FullUsage(item)); break;
      case Tag::UsageMinimum: firstOfRange_ = FullUsage(item); break;
      case Tag::Input:
      case Tag::Output:
      case Tag::Feature:
      case Tag::Collection:
      case Tag::EndCollection: return TakeMainItem(item);
    }
    return true;
  }

  std::optional<HidPointerFormat> Result() const {
    if (format_.X.BitSize == 0 || format_.Y.BitSize == 0) return std::nullopt;
    const auto hasRange = [](const HidField& field) { return field.Maximum > field.Minimum; };
    if (format_.Absolute && !(hasRange(format_.X) && hasRange(format_.Y))) return std::nullopt;
    return format_;
  }

 private:
  struct Globals {
    uint32_t UsagePage = 0;
    int32_t Minimum = 0;
    int32_t Maximum = 0;
    uint32_t ReportSize = 0;
    uint32_t ReportCount = 0;
    uint8_t ReportId = 0;
  };

  uint32_t FullUsage(const Item& item) const {
    return item.Bits == kMaxFieldBits ? item.Value : globals_.UsagePage << 16 | item.Value;
  }

  uint32_t UsageAt(uint32_t index) const {
    if (index < usages_.size()) return usages_[index];
    return firstOfRange_ ? *firstOfRange_ + index - static_cast<uint32_t>(usages_.size()) : 0;
  }

  bool TakeMainItem(const Item& item) {
    if (item.Kind == Tag::Collection && item.Value == kApplicationCollection) {
      inPointer_ = UsageAt(0) == kUsageMouse || UsageAt(0) == kUsagePointer;
    }
    const bool ok = item.Kind != Tag::Input || TakeInput(item.Value);
    usages_.clear();
    firstOfRange_.reset();
    return ok;
  }

  bool TakeInput(uint32_t flags) {
    uint32_t& offset = nextBit_[globals_.ReportId];
    const uint64_t bits = uint64_t{globals_.ReportSize} * globals_.ReportCount;
    if (offset + bits > kMaxReportBits) return false;

    const bool isData = (flags & (kInputConstant | kInputVariable)) == kInputVariable;
    if (inPointer_ && isData && globals_.ReportSize > 0 && globals_.ReportSize <= kMaxFieldBits) {
      for (uint32_t i = 0; i < globals_.ReportCount; ++i) {
        TakeField(UsageAt(i), offset + i * globals_.ReportSize, flags);
      }
    }
    offset += static_cast<uint32_t>(bits);
    return true;
  }

  // The pointer is the first report that has a position.
  void TakeField(uint32_t usage, uint32_t offset, uint32_t flags) {
    if (globals_.ReportId != format_.ReportId) {
      if (format_.X.BitSize != 0) return;
      format_ = {};
      format_.ReportId = globals_.ReportId;
    }
    const HidField field{offset, globals_.ReportSize, globals_.Minimum, globals_.Maximum};
    if (usage == kUsageX) {
      format_.X = field;
      format_.Absolute = (flags & kInputRelative) == 0;
    } else if (usage == kUsageY) {
      format_.Y = field;
    } else if (usage == kUsageWheel) {
      format_.Wheel = field;
    } else if (usage - kUsageFirstButton < format_.Buttons.size()) {
      format_.Buttons[usage - kUsageFirstButton] = field;
    }
  }

  Globals globals_;
  std::vector<Globals> pushed_;
  std::vector<uint32_t> usages_;
  std::optional<uint32_t> firstOfRange_;
  std::array<uint32_t, UINT8_MAX + 1> nextBit_{};  // By report id.
  bool inPointer_ = false;
  HidPointerFormat format_;
};

std::optional<int32_t> ReadField(const HidField& field, std::span<const uint8_t> report) {
  if (field.BitSize == 0 || field.BitOffset + field.BitSize > report.size() * 8) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (uint32_t i = 0; i < field.BitSize; ++i) {
    const uint32_t bit = field.BitOffset + i;
    value |= (report[bit / 8] >> (bit % 8) & 1u) << i;
  }
  return field.Minimum < 0 ? SignExtend(value, field.BitSize) : static_cast<int32_t>(value);
}

}  // namespace

std::optional<HidPointerFormat> ParseHidPointerFormat(std::span<const uint8_t> descriptor) {
  ByteReader in(descriptor);
  DescriptorParser parser;
  while (in.Remaining() > 0) {
    const Item item = ReadItem(in);
    if (!in.Ok() || !parser.Take(item)) return std::nullopt;
  }
  return parser.Result();
}

std::optional<HidPointerReport> ParseHidPointerReport(const HidPointerFormat& format,
                                                      std::span<const uint8_t> report) {
  if (format.ReportId != 0) {
    if (report.empty() || report.front() != format.ReportId) return std::nullopt;
    report = report.subspan(1);
  }
  const auto x = ReadField(format.X, report);
  const auto y = ReadField(format.Y, report);
  if (!x || !y) return std::nullopt;

  HidPointerReport result{*x, *y, ReadField(format.Wheel, report).value_or(0)};
  std::ranges::transform(format.Buttons, result.Buttons.begin(), [report](const HidField& button) {
    return ReadField(button, report).value_or(0) != 0;
  });
  return result;
}

}  // namespace qorv::board
