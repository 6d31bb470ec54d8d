#pragma once

#include "platform/efi/boot_services.h"
#include "platform/efi/runtime_services.h"
#include "platform/efi/system_table.h"

namespace qorv {

// Set before an image's constructors run. An image keeps its own handle itself.
extern efi::SystemTable* gSystemTable;
extern efi::BootServices* gBootServices;
extern efi::RuntimeServices* gRuntimeServices;

// Fills the three pointers, unless they are filled already.
void BindServices(efi::SystemTable* systemTable);

void Stall(uint64_t microseconds);

[[noreturn]] void ResetSystem(efi::ResetType type);

// Recomputes a table's checksum after one of its members was replaced.
void UpdateTableCrc(efi::TableHeader& header);

}  // namespace qorv
