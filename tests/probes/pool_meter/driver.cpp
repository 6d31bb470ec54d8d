// Logs how far the boot-services memory in use has risen since this driver started, whenever that
// reaches a new peak. It counts the firmware's own allocations and the pool's overhead too.
#include <array>
#include <utility>

#include "platform/services.h"
#include "platform/status_code.h"

namespace qorv::test {
namespace {

// Smaller blocks are counted when the next large one is allocated.
constexpr size_t kSmallestMeasuredBlock = 8 * 1024;
constexpr size_t kPageKib = 4;

decltype(efi::BootServices::AllocatePool) gAllocatePool;
alignas(efi::MemoryDescriptor) std::array<uint8_t, 64 * 1024> gMap;
size_t gFreePagesAtStart;
size_t gFewestFreePages;

size_t CountFreePages() {
  size_t size = gMap.size();
  size_t key = 0;
  size_t stride = 0;
  uint32_t version = 0;
  auto* map = reinterpret_cast<efi::MemoryDescriptor*>(gMap.data());
  if (Failed(gBootServices->GetMemoryMap(&size, map, &key, &stride, &version))) return 0;
  size_t pages = 0;
  for (size_t offset = 0; offset < size; offset += stride) {
    const auto& range = *reinterpret_cast<const efi::MemoryDescriptor*>(&gMap[offset]);
    if (range.Type == efi::MemoryType::Conventional) pages += range.PageCount;
  }
  return pages;
}

Status EFIAPI AllocatePool(efi::MemoryType type, size_t size, void** memory) {
  const Status status = gAllocatePool(type, size, memory);
  if (size < kSmallestMeasuredBlock) return status;
  if (const size_t freePages = CountFreePages(); freePages < gFewestFreePages) {
    gFewestFreePages = freePages;
    DebugPrint("pool peak: %d KiB\n", (gFreePagesAtStart - freePages) * kPageKib);
  }
  return status;
}

}  // namespace

extern "C" Status PoolMeterMain(efi::Handle) {
  gFewestFreePages = gFreePagesAtStart = CountFreePages();
  gAllocatePool = std::exchange(gBootServices->AllocatePool, AllocatePool);
  UpdateTableCrc(gBootServices->Header);
  return Status::Success;
}

}  // namespace qorv::test
