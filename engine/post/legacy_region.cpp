#include "engine/post/legacy_region.h"

#include "engine/chipset/host_bridge.h"
#include "engine/post/platform_settings.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/legacy_region_copy.h"

namespace qorv {
namespace {

// Exists once another boot path has made the copies.
constexpr Variable kExitFlag{u"Exitflag", LegacyRegionCopyProtocol::kGuid};

constexpr size_t kEntryPointAlignment = 16;
constexpr size_t kAcpiRootPointerSize = 36;
constexpr size_t kSmbiosEntryPointSize = 31;

LegacyRegionRange gLegacyRegionCopy{};

}  // namespace

Status CopyAcpiAndSmbiosToLegacyRegion() {
  const void* acpi = gSystemTable->FindTable(efi::kAcpi20Table);
  if (acpi == nullptr) acpi = gSystemTable->FindTable(efi::kAcpi10Table);
  const auto* region = LocateProtocol<LegacyRegionCopyProtocol>();
  if (acpi == nullptr || region == nullptr) return Status::NotFound;
  if (kExitFlag.Exists()) return Status::Success;

  const Status status =
      region->Copy(acpi, kEntryPointAlignment, kAcpiRootPointerSize, &gLegacyRegionCopy);
  const void* smbios = gSystemTable->FindTable(efi::kSmbiosTable);
  return smbios != nullptr
             ? region->Copy(smbios, kEntryPointAlignment, kSmbiosEntryPointSize, nullptr)
             : status;
}

void ClearLegacyRegionBeforeLegacyBoot() {
  if (gLegacyRegionCopy.Address == 0) return;
  if (StoredSetupByte(SetupLayout::kCsmEnabled) != 1 || StoredByte(kSecureBootVariable, 0) != 0)
    return;

  SetHostBridgeRegisters(LegacyRegionAccess::Open);
  for (uint64_t i = 0; i < gLegacyRegionCopy.Length; ++i)
    WritePhysical8(gLegacyRegionCopy.Address + i, 0);
  SetHostBridgeRegisters(LegacyRegionAccess::Restore);
}

}  // namespace qorv
