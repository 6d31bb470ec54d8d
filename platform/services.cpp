#include "platform/services.h"

#include "platform/assert.h"

namespace qorv {

efi::SystemTable* gSystemTable;
efi::BootServices* gBootServices;
efi::RuntimeServices* gRuntimeServices;

void BindServices(efi::SystemTable* systemTable) {
  if (gSystemTable != nullptr) return;
  gSystemTable = systemTable;
  gBootServices = systemTable->Boot;
  gRuntimeServices = systemTable->Runtime;
}

void Stall(uint64_t microseconds) { IgnoreStatus(gBootServices->Stall(microseconds)); }

void ResetSystem(efi::ResetType type) {
  gRuntimeServices->ResetSystem(type, Status::Success, 0, nullptr);
  Panic("the reset returned", __FILE_NAME__, __LINE__);
}

void UpdateTableCrc(efi::TableHeader& header) {
  header.Crc32 = 0;
  uint32_t crc = 0;
  IgnoreStatus(gBootServices->CalculateCrc32(&header, header.HeaderSize, &crc));
  header.Crc32 = crc;
}

}  // namespace qorv
