#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct BootServices;
struct RuntimeServices;
struct SimpleTextInputProtocol;
struct SimpleTextOutputProtocol;

struct ConfigurationTable {
  Guid Vendor;
  void* Table;
};

inline constexpr Guid kAcpi10Table = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid kAcpi20Table = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
inline constexpr Guid kSmbiosTable = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid kSmbios3Table = "F2FD1544-9794-4A2C-992E-E5BBCF20E394"_guid;
inline constexpr Guid kHobListTable = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

struct SystemTable {
  TableHeader Header;
  const char16_t* FirmwareVendor;
  uint32_t FirmwareRevision;
  Handle ConsoleInHandle;
  SimpleTextInputProtocol* ConIn;
  Handle ConsoleOutHandle;
  SimpleTextOutputProtocol* ConOut;
  Handle StandardErrorHandle;
  SimpleTextOutputProtocol* StdErr;
  RuntimeServices* Runtime;
  BootServices* Boot;
  size_t ConfigurationTableCount;
  ConfigurationTable* ConfigurationTables;

  // Null when there is no such table.
  void* FindTable(const Guid& vendor) const {
    for (size_t i = 0; i < ConfigurationTableCount; ++i) {
      if (ConfigurationTables[i].Vendor == vendor) return ConfigurationTables[i].Table;
    }
    return nullptr;
  }
};
static_assert(sizeof(SystemTable) == 120);

}  // namespace qorv::efi
