#include "engine/chipset/host_bridge.h"

#include <optional>

#include "engine/chipset/pci_config.h"
#include "platform/event.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

// The registers that say where accesses to the legacy region go.
struct PamRegister {
  uint64_t Address;
  uint8_t ReadAndWrite;
  std::optional<uint8_t> Saved;
};

constexpr uint32_t kPamOfSegmentF = 0x80;
constexpr uint32_t kPamOfSegmentELow = 0x85;
constexpr uint32_t kPamOfSegmentEHigh = 0x86;
constexpr uint8_t kUpperHalfInMemory = 0x30;
constexpr uint8_t kBothHalvesInMemory = 0x33;

PamRegister gPamRegisters[] = {
    {PciConfigAddress(0, 0, kPamOfSegmentF), kUpperHalfInMemory},
    {PciConfigAddress(0, 0, kPamOfSegmentELow), kBothHalvesInMemory},
    {PciConfigAddress(0, 0, kPamOfSegmentEHigh), kBothHalvesInMemory},
};

constexpr uint16_t kConfigAddressPort = 0xCF8;
constexpr uint16_t kConfigDataPort = 0xCFC;
constexpr uint32_t kConfigEnable = 0x80000000;
constexpr int kConfigDeviceShift = 11;
constexpr int kConfigFunctionShift = 8;
constexpr uint32_t kDevicesOnBus = 32;
constexpr uint32_t kFunctionsInDevice = 8;
constexpr uint8_t kMultiFunction = 0x80;
constexpr uint16_t kBusMasterEnable = 0x04;

bool IsPresent(uint32_t device, uint32_t function) {
  return ReadPhysical32(PciConfigAddress(device, function, kPciVendorId)) != UINT32_MAX;
}

void DisableBusMaster(uint32_t device, uint32_t function) {
  // An interrupt handler may use the same pair of ports.
  const RaisedTpl noInterrupts(efi::Tpl::HighLevel);
  const uint32_t selected = ReadPort32(kConfigAddressPort);
  WritePort32(kConfigAddressPort, kConfigEnable | device << kConfigDeviceShift |
                                      function << kConfigFunctionShift | kPciCommand);
  WritePort16(kConfigDataPort, ReadPort16(kConfigDataPort) & ~kBusMasterEnable);
  WritePort32(kConfigAddressPort, selected);
}

}  // namespace

void SetHostBridgeRegisters(LegacyRegionAccess access) {
  for (PamRegister& pam : gPamRegisters) {
    if (access == LegacyRegionAccess::Open) {
      pam.Saved = ReadPhysical8(pam.Address);
      WritePhysical8(pam.Address, *pam.Saved | pam.ReadAndWrite);
    } else if (pam.Saved) {
      WritePhysical8(pam.Address, *pam.Saved);
    }
  }
}

void DisableBusMasterOnBus0() {
  for (uint32_t device = 0; device < kDevicesOnBus; ++device) {
    if (!IsPresent(device, 0)) continue;
    const bool multiFunction =
        (ReadPhysical8(PciConfigAddress(device, 0, kPciHeaderType)) & kMultiFunction) != 0;
    for (uint32_t function = multiFunction ? kFunctionsInDevice : 1; function-- > 0;) {
      if (IsPresent(device, function)) DisableBusMaster(device, function);
    }
  }
}

}  // namespace qorv
