#pragma once

#include <cstdint>

namespace qorv {

// Where a configuration register of a function on bus 0 lies in memory.
constexpr uint64_t PciConfigAddress(uint32_t device, uint32_t function, uint32_t offset) {
  constexpr uint64_t kPciExpressBase = 0xE0000000;
  constexpr int kDeviceShift = 15;
  constexpr int kFunctionShift = 12;
  return kPciExpressBase | device << kDeviceShift | function << kFunctionShift | offset;
}

inline constexpr uint32_t kPciVendorId = 0x00;
inline constexpr uint32_t kPciDeviceId = 0x02;
inline constexpr uint32_t kPciCommand = 0x04;
inline constexpr uint32_t kPciHeaderType = 0x0E;

}  // namespace qorv
