// Finds the pointer's fields in a HID report descriptor, and reads them from reports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qorv::board {

// Where a value lies in a report, counted from behind the report id. A size of 0 is "absent".
struct HidField {
  uint32_t BitOffset = 0;
  uint32_t BitSize = 0;
  int32_t Minimum = 0;
  int32_t Maximum = 0;
};

struct HidPointerFormat {
  uint8_t ReportId = 0;  // 0: reports carry no id.
  bool Absolute = false;
  HidField X, Y, Wheel;
  std::array<HidField, 3> Buttons;  // Primary, secondary, third.
};

struct HidPointerReport {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Wheel = 0;
  std::array<bool, 3> Buttons{};

  bool operator==(const HidPointerReport&) const = default;
};

// Nothing when the descriptor is damaged or describes no mouse or tablet.
std::optional<HidPointerFormat> ParseHidPointerFormat(std::span<const uint8_t> descriptor);

// Nothing for a report with another id, or one too short to hold a position.
std::optional<HidPointerReport> ParseHidPointerReport(const HidPointerFormat& format,
                                                      std::span<const uint8_t> report);

}  // namespace qorv::board
