#include "engine/chipset/gpio.h"

#include <algorithm>

#include "engine/chipset/pci_config.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

constexpr uint64_t kLpcDeviceId = PciConfigAddress(31, 0, kPciDeviceId);
constexpr uint64_t kSidebandBase = 0xFD000000;

constexpr uint32_t kPadsInOwnershipRegister = 8;
constexpr uint32_t kOwnershipBitsPerPad = 4;
constexpr uint32_t kOwnershipMask = 3;
constexpr uint32_t kHostOwner = 0;
constexpr uint32_t kConfigBytesPerPad = 8;
constexpr uint32_t kInputState = 0x02;

struct DeviceIdRange {
  uint16_t First;
  uint16_t Last;
};

constexpr DeviceIdRange kDesktopIds[] = {{0xA141, 0xA14B}, {0xA14D, 0xA14E}, {0xA150, 0xA154},
                                         {0xA156, 0xA156}, {0xA2C0, 0xA2C1}, {0xA2C3, 0xA2C9},
                                         {0xA2CE, 0xA2D4}};
constexpr DeviceIdRange kLowPowerIds[] = {{0x9D41, 0x9D43}, {0x9D46, 0x9D46}, {0x9D48, 0x9D48},
                                          {0x9D4B, 0x9D4B}, {0x9D4E, 0x9D4E}, {0x9D50, 0x9D53},
                                          {0x9D56, 0x9D56}, {0x9D58, 0x9D58}};

constexpr GpioGroup kDesktopGroups[] = {
    {0xAF, 0x20, 0x400, 24}, {0xAF, 0x2C, 0x4C0, 24}, {0xAE, 0x20, 0x400, 24},
    {0xAE, 0x2C, 0x4C0, 24}, {0xAE, 0x38, 0x580, 13}, {0xAE, 0x40, 0x5E8, 24},
    {0xAE, 0x4C, 0x6A8, 24}, {0xAE, 0x58, 0x768, 24}, {0xAC, 0x20, 0x400, 11},
    {0xAD, 0x20, 0x400, 12},
};
constexpr GpioGroup kLowPowerGroups[] = {
    {0xAF, 0x20, 0x400, 24}, {0xAF, 0x30, 0x4C0, 24}, {0xAE, 0x20, 0x400, 24},
    {0xAE, 0x30, 0x4C0, 24}, {0xAE, 0x40, 0x580, 24}, {0xAC, 0x20, 0x400, 24},
    {0xAC, 0x30, 0x4C0, 8},  {0xAD, 0x20, 0x400, 12},
};

PchFamily gPchFamily = PchFamily::Unknown;

PchFamily FamilyOf(GpioPad pad) { return static_cast<PchFamily>(static_cast<uint32_t>(pad) >> 24); }
uint8_t GroupOf(GpioPad pad) { return static_cast<uint8_t>(static_cast<uint32_t>(pad) >> 16); }
uint16_t NumberOf(GpioPad pad) { return static_cast<uint16_t>(pad); }

bool Lists(std::span<const DeviceIdRange> ranges, uint16_t id) {
  return std::ranges::any_of(
      ranges, [id](DeviceIdRange range) { return range.First <= id && id <= range.Last; });
}

uint32_t ReadSideband(const GpioGroup& group, uint32_t offset) {
  return ReadPhysical32(kSidebandBase | uint64_t{group.SidebandPort} << 16 |
                        static_cast<uint16_t>(offset));
}

}  // namespace

PchFamily GetPchGeneration() {
  if (gPchFamily == PchFamily::Unknown) {
    const uint16_t id = ReadPhysical16(kLpcDeviceId);
    if (Lists(kDesktopIds, id)) gPchFamily = PchFamily::Desktop;
    if (Lists(kLowPowerIds, id)) gPchFamily = PchFamily::LowPower;
  }
  return gPchFamily;
}

std::span<const GpioGroup> GetGpioGroupTable() {
  if (GetPchGeneration() == PchFamily::LowPower) return kLowPowerGroups;
  return kDesktopGroups;
}

bool IsValidGpioPad(GpioPad pad) {
  const PchFamily family = GetPchGeneration();
  const std::span<const GpioGroup> groups = GetGpioGroupTable();
  return family != PchFamily::Unknown && FamilyOf(pad) == family && GroupOf(pad) < groups.size() &&
         NumberOf(pad) < groups[GroupOf(pad)].PadCount;
}

Status GetGpioPadOwnership(GpioPad pad, uint32_t& owner) {
  if (!IsValidGpioPad(pad)) return Status::InvalidParameter;
  const GpioGroup& group = GetGpioGroupTable()[GroupOf(pad)];
  const uint32_t owners = ReadSideband(
      group, group.OwnershipOffset + NumberOf(pad) / kPadsInOwnershipRegister * sizeof(uint32_t));
  owner =
      owners >> (NumberOf(pad) % kPadsInOwnershipRegister * kOwnershipBitsPerPad) & kOwnershipMask;
  return Status::Success;
}

Status ReadGpioPadConfig(GpioPad pad, uint32_t& value) {
  if (!IsValidGpioPad(pad)) return Status::InvalidParameter;
  const GpioGroup& group = GetGpioGroupTable()[GroupOf(pad)];
  value = ReadSideband(group, group.PadConfigOffset + NumberOf(pad) * kConfigBytesPerPad);
  return Status::Success;
}

Status GpioGetInputState(GpioPad pad, uint32_t& state) {
  uint32_t owner = 0;
  RETURN_IF_ERROR(GetGpioPadOwnership(pad, owner));
  if (owner != kHostOwner) return Status::Unsupported;
  uint32_t config = 0;
  RETURN_IF_ERROR(ReadGpioPadConfig(pad, config));
  state = (config & kInputState) != 0 ? 1 : 0;
  return Status::Success;
}

}  // namespace qorv
