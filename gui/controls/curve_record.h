// What the curve chart and the fan-curve graph draw. A screen hands these over by attribute.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorv {

// Five points, in pixels from the graph's origin.
struct FanCurve {
  static constexpr size_t kPoints = 5;
  std::array<uint32_t, kPoints> X;
  std::array<uint32_t, kPoints> Y;
};

struct CurveRecord {
  static constexpr size_t kCurves = 5;
  static constexpr size_t kStoredCurve = 4;  // The user's own curve; the others are presets.

  uint32_t Reserved0;
  uint32_t SelectedCurve;
  uint8_t Reserved8[5];
  uint8_t StartAtZero;
  uint8_t Reserved14[2];
  std::array<FanCurve, kCurves> Curves;
  uint8_t Reserved216[8];
};
static_assert(sizeof(CurveRecord) == 224 && offsetof(CurveRecord, SelectedCurve) == 4 &&
              offsetof(CurveRecord, StartAtZero) == 13 && offsetof(CurveRecord, Curves) == 16);

struct ChartRecord {
  uint8_t ShowsCurve;  // 0: a history of samples.
  uint8_t Reserved1[5];
  uint16_t MaximumSample;
  uint8_t Reserved8[8];
};
static_assert(sizeof(ChartRecord) == 16 && offsetof(ChartRecord, MaximumSample) == 6);

}  // namespace qorv
