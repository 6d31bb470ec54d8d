#include "board/sensors/operating_point.h"
#include "board/sensors/sensors.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/protocols/cpu_info.h"
#include "platform/protocols/memory_info.h"
#include "platform/tsc_rate.h"

namespace qorv::board {
namespace {

constexpr uint64_t kMegabyte = 1 << 20;
// The memory map leaves out the legacy area and what the firmware has set aside.
constexpr size_t kModuleSizeStep = 64;
// Allocating room for the map may split its entries.
constexpr size_t kSpareDescriptors = 8;

CpuInfoRecord gCpu;
MemoryInfoProtocol gMemory;

uint32_t MeasureCpuMegahertz() {
  constexpr uint64_t kKilohertzPerMegahertz = 1000;
  return static_cast<uint32_t>(MeasureTscTicksPerMillisecond() / kKilohertzPerMegahertz);
}

bool IsRam(efi::MemoryType type) {
  return type != efi::MemoryType::Reserved && type < efi::MemoryType::MappedIo;
}

// 0 when the firmware does not tell.
uint32_t CountMegabytes() {
  size_t size = 0;
  size_t key = 0;
  size_t stride = 0;
  uint32_t version = 0;
  IgnoreStatus(gBootServices->GetMemoryMap(&size, nullptr, &key, &stride, &version));
  size += kSpareDescriptors * sizeof(efi::MemoryDescriptor);
  Buffer map = Buffer::Allocate(size);
  auto* first = reinterpret_cast<efi::MemoryDescriptor*>(map.data());
  if (!map || Failed(gBootServices->GetMemoryMap(&size, first, &key, &stride, &version))) return 0;

  uint64_t bytes = 0;
  for (ByteReader in(map.Span().first(size)); stride != 0 && !in.AtEnd();) {
    const auto range = ByteReader(in.Bytes(stride)).Read<efi::MemoryDescriptor>();
    if (IsRam(range.Type)) bytes += range.PageCount * efi::kPageSize;
  }
  return static_cast<uint32_t>(AlignUp(bytes / kMegabyte, kModuleSizeStep));
}

Status EFIAPI GetInfo(CpuInfoProtocol*, const void*, const CpuInfoRecord** record) {
  if (record == nullptr) return Status::InvalidParameter;
  *record = &gCpu;
  return Status::Success;
}

CpuInfoProtocol gCpuInfo = {GetInfo};

}  // namespace

Status InstallMachineInformation() {
  const OperatingPoint point = ReadOperatingPoint();
  const uint32_t ratio =
      point.CoreRatio ? *point.CoreRatio
                      : (MeasureCpuMegahertz() + point.BaseClockMhz / 2) / point.BaseClockMhz;
  gCpu.BaseClockMhz = point.BaseClockMhz;
  gCpu.FrequencyMhz = point.BaseClockMhz * ratio;

  gMemory.TotalMegabytes = CountMegabytes();
  gMemory.FrequencyMhz = point.MemoryMhz;
  gMemory.SlotStates[0] = gMemory.SlotStates[2] = MemoryInfoProtocol::kSlotInUse;

  RETURN_IF_ERROR(InstallOnNewHandle(gCpuInfo));
  return InstallOnNewHandle(gMemory);
}

}  // namespace qorv::board
