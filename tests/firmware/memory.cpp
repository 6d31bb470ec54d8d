/*
 * Serves pool and page allocations from the host's heap and records the size of each block. Both
 * kinds share Allocate and ReleasePool, so gBytesInUse covers pages as well as pool memory.
 */
#include "tests/firmware/memory.h"

#include <unordered_map>

#include "tests/firmware/faults.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

constexpr size_t kLargestBlock = 256 << 20;
// Fresh memory is not zero on a real machine either.
constexpr uint8_t kFreshByte = 0xAF;

// Never destroyed: the driver's globals free their blocks when the process ends.
auto& gBlocks = *new std::unordered_map<void*, size_t>;
size_t gBytesInUse;

Status Allocate(size_t size, size_t alignment, void** memory) {
  // UEFI permits allocation up to TPL_NOTIFY.
  if (RunningTpl() > efi::Tpl::Notify) Violation("allocation above TPL_NOTIFY");
  // AllocationStrikes is asked first, for each request, whatever its size. All three causes look
  // the same to the caller.
  if (AllocationStrikes() || size > kLargestBlock || posix_memalign(memory, alignment, size) != 0) {
    return Status::OutOfResources;
  }
  std::memset(*memory, kFreshByte, size);
  gBlocks[*memory] = size;
  gBytesInUse += size;
  return Status::Success;
}

Status EFIAPI AllocatePool(efi::MemoryType, size_t size, void** memory) {
  return Allocate(size, sizeof(uint64_t), memory);
}

Status EFIAPI ReleasePool(void* memory) {
  // Extracting forgets the block before it is freed, so a second release of the same address finds
  // no entry and is reported.
  const auto block = gBlocks.extract(memory);
  if (block.empty()) Violation("freeing memory that is not the pool's");
  gBytesInUse -= block.mapped();
  std::free(memory);
  return Status::Success;
}

Status EFIAPI AllocatePages(efi::AllocateType how, efi::MemoryType, size_t pages,
                            efi::PhysicalAddress* address) {
  // A request for a fixed address cannot be met from the host's heap.
  if (how == efi::AllocateType::Address) return Status::NotFound;
  return Allocate(pages * efi::kPageSize, efi::kPageSize, reinterpret_cast<void**>(address));
}

// The page count is ignored: the block goes back whole, with the size recorded when it was
// allocated.
Status EFIAPI FreePages(efi::PhysicalAddress address, size_t) {
  return ReleasePool(reinterpret_cast<void*>(address));
}

Status EFIAPI GetMemoryMap(size_t* size, efi::MemoryDescriptor* map, size_t* key,
                           size_t* descriptorSize, uint32_t* version) {
  // The map is a single range of 512 MiB, which is 131072 pages of 4 KiB. It does not change with
  // allocations, and so the key can stay 0.
  constexpr efi::MemoryDescriptor kMemory{.Type = efi::MemoryType::Conventional,
                                          .PageCount = (512 << 20) / efi::kPageSize};
  if (key != nullptr) *key = 0;
  if (descriptorSize != nullptr) *descriptorSize = sizeof(kMemory);
  if (version != nullptr) *version = 1;
  return CopyOut(BytesOf(kMemory), size, map);
}

}  // namespace

void AddMemoryServices(efi::BootServices& services) {
  services.AllocatePool = AllocatePool;
  services.FreePool = ReleasePool;
  services.AllocatePages = AllocatePages;
  services.FreePages = FreePages;
  services.GetMemoryMap = GetMemoryMap;
}

size_t PoolBytesInUse() { return gBytesInUse; }

}  // namespace qorv::test
