#pragma once

#include <cstddef>

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv::efi {

struct [[gnu::packed]] AcpiTableHeader {
  char Signature[4];
  uint32_t Length;
  uint8_t Revision;
  uint8_t Checksum;  // makes the table's bytes sum to zero
  char OemId[6];
  char OemTableId[8];
  uint32_t OemRevision;
  char CreatorId[4];
  uint32_t CreatorRevision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// The Boot Graphics Resource Table: where the boot logo lies in memory and on the screen.
struct [[gnu::packed]] BgrtTable {
  AcpiTableHeader Header;
  uint16_t Version;
  uint8_t Displayed;
  uint8_t ImageType;  // 0: a BMP
  uint64_t ImageAddress;
  uint32_t ImageX;
  uint32_t ImageY;
};
static_assert(sizeof(BgrtTable) == 56 && offsetof(BgrtTable, Displayed) == 38);

struct AcpiTableProtocol {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;
  using Self = const AcpiTableProtocol;

  // Publishes a copy of the table.
  Status(EFIAPI* InstallAcpiTable)(Self* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* UninstallAcpiTable)(Self* self, size_t key);
};

}  // namespace qorv::efi
