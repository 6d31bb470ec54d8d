#pragma once

#include <cstddef>
#include <vector>

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

struct [[gnu::packed]] AtaCommandBlock {
  void* Data;
  uint32_t DataLength;
  uint8_t Features;
  uint8_t FeaturesHigh;
  uint16_t SectorCount;
  uint8_t Lba[6];
  uint8_t Device;
  uint8_t Command;
  uint8_t Reserved[25];
};
static_assert(sizeof(AtaCommandBlock) == 49 && offsetof(AtaCommandBlock, Command) == 23);

enum class AtaDirection : uint8_t { FromDrive, ToDrive };

struct SataDevice;

// Both functions return when the drive has finished.
struct SataCommandInterface {
  uint8_t Reserved0[160];
  Status(EFIAPI* ExecuteDataCommand)(SataDevice* device, AtaCommandBlock* command,
                                     AtaDirection direction);
  void* Reserved1;
  Status(EFIAPI* ExecuteCommand)(SataDevice* device, AtaCommandBlock* command);
};
static_assert(offsetof(SataCommandInterface, ExecuteCommand) == 176);

struct SataDeviceLink {
  SataDeviceLink* Next;  // null in the last device
};

struct SataDevice {
  static constexpr uint8_t kConfigured = 4;
  static constexpr uint32_t kAtaDisk = 0;

  uint8_t Reserved0[8];
  uint8_t Port;
  uint8_t Reserved1[2];
  uint8_t State;
  uint8_t Reserved2[12];
  uint32_t Kind;
  uint16_t Identify[256];  // the IDENTIFY DEVICE data
  uint8_t Reserved3[308];
  SataCommandInterface* Commands;
  uint8_t Reserved4[64];
  SataDeviceLink Link;
};
static_assert(offsetof(SataDevice, State) == 11 && offsetof(SataDevice, Kind) == 24);
static_assert(offsetof(SataDevice, Commands) == 848 && offsetof(SataDevice, Link) == 920);

// One SATA controller of the platform.
struct SataBusProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  uint8_t Reserved[88];
  SataDeviceLink* FirstDevice;

  std::vector<SataDevice*> Devices() const {
    std::vector<SataDevice*> devices;
    for (SataDeviceLink* link = FirstDevice; link != nullptr; link = link->Next) {
      devices.push_back(reinterpret_cast<SataDevice*>(reinterpret_cast<uint8_t*>(link) -
                                                      offsetof(SataDevice, Link)));
    }
    return devices;
  }
};

}  // namespace qorv
