#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What lies behind platform/hardware.h on the host. Physical memory and MSRs read as zero until
// they are written; a port without a device reads as zero.

namespace qorv::test {

struct PortDevice {
  std::function<uint32_t()> Read;
  std::function<void(uint32_t)> Write;
};

void AttachPort(uint16_t port, PortDevice device);
void SetMsr(uint32_t index, uint64_t value);

// All that was written to the debug port. With QORV_LOG in the environment it is printed too.
const std::string& DebugLog();

// The files and switches that the board reads: see board/machine_files.h.
void SetMachineFile(const std::string& name, std::vector<uint8_t> contents);
void SetMachineSwitch(const std::string& name, const std::string& value);
bool HasMachineFile(const std::string& name);

}  // namespace qorv::test
