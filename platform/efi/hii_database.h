#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class HiiPackageType : uint8_t {
  All = 0x00,
  Guid = 0x01,
  Forms = 0x02,
  Strings = 0x04,
  Fonts = 0x05,
  Images = 0x06,
  SimpleFonts = 0x07,
  DevicePath = 0x08,
  End = 0xDF,
};

struct [[gnu::packed]] HiiPackageHeader {
  uint32_t Length : 24;  // with the header
  HiiPackageType Type;
};
static_assert(sizeof(HiiPackageHeader) == 4);

// The packages follow. As a protocol, an image's own package list.
struct HiiPackageList {
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid ListGuid;
  uint32_t Length;  // with the header
};
static_assert(sizeof(HiiPackageList) == 20);

enum class HiiNotifyType : size_t { NewPack = 1, RemovePack = 2, ExportPack = 4, AddPack = 8 };

using HiiNotify = Status(EFIAPI*)(HiiPackageType type, const Guid* packageGuid,
                                  const HiiPackageHeader* package, HiiHandle handle,
                                  HiiNotifyType what);

struct HiiDatabaseProtocol {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = const HiiDatabaseProtocol;

  Status(EFIAPI* NewPackageList)(Self* self, const HiiPackageList* list, Handle driver,
                                 HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(Self* self, HiiHandle handle);
  Status(EFIAPI* UpdatePackageList)(Self* self, HiiHandle handle, const HiiPackageList* list);
  Status(EFIAPI* ListPackageLists)(Self* self, HiiPackageType type, const Guid* packageGuid,
                                   size_t* size, HiiHandle* handles);
  Status(EFIAPI* ExportPackageLists)(Self* self, HiiHandle handle, size_t* size, void* buffer);
  Status(EFIAPI* RegisterPackageNotify)(Self* self, HiiPackageType type, const Guid* packageGuid,
                                        HiiNotify notify, HiiNotifyType what, Handle* registration);
  Status(EFIAPI* UnregisterPackageNotify)(Self* self, Handle registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  Status(EFIAPI* GetPackageListHandle)(Self* self, HiiHandle handle, Handle* driver);
};

}  // namespace qorv::efi
