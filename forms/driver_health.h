// The lines and actions of the driver-health page, and the repair of a boot device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/variables/setup_records.h"
#include "platform/bytes.h"
#include "platform/efi/driver_health.h"

namespace qorv {

struct DriverHealthNode {
  efi::Handle Controller;
  efi::Handle Child;  // null for the controller itself
  efi::DriverHealthStatus Health;
};

// What the selected driver manages, in handle order.
extern std::vector<DriverHealthNode> gDriverHealthList;

// The driver's name and overall health; empty when there is no such driver.
std::optional<std::u16string> BuildDriverHealthLine(uint16_t driverIndex);

// Selects a driver, lists its controllers and children, and stores "DrvHealthCtrlCnt".
void RefreshDriverHealthList(uint16_t driverIndex);

// Reads the node's health again; empty when that fails.
std::optional<std::u16string> BuildDriverHealthControllerLine(DriverHealthNode& node);

// Does what the node's health calls for. When that is a configuration form, `control` is made a
// link to it. Does not return from a reboot.
void RunDriverHealthRepair(SetupControlRecord& control, uint16_t nodeIndex);

// Succeeds only when the device needed a repair and is healthy after it.
Status RepairBootDeviceHealth(ByteSpan devicePath);

}  // namespace qorv
