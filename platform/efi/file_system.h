#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

inline constexpr uint64_t kFileModeRead = 1;
inline constexpr uint64_t kFileModeWrite = 2;
inline constexpr uint64_t kFileModeCreate = 1ULL << 63;

inline constexpr uint64_t kFileReadOnly = 0x01;
inline constexpr uint64_t kFileHidden = 0x02;
inline constexpr uint64_t kFileSystem = 0x04;
inline constexpr uint64_t kFileDirectory = 0x10;
inline constexpr uint64_t kFileArchive = 0x20;

// The file's name follows.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  Time CreateTime;
  Time LastAccessTime;
  Time ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(FileInfo) == 80);

// The volume's label follows.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint8_t ReadOnly;
  uint8_t Padding[7];
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
static_assert(sizeof(FileSystemInfo) == 36);

struct FileProtocol {
  using Self = FileProtocol;

  uint64_t Revision;
  Status(EFIAPI* Open)(Self* self, FileProtocol** opened, const char16_t* path, uint64_t mode,
                       uint64_t attributes);
  Status(EFIAPI* Close)(Self* self);
  Status(EFIAPI* Delete)(Self* self);
  Status(EFIAPI* Read)(Self* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(Self* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(Self* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(Self* self, uint64_t position);
  Status(EFIAPI* GetInfo)(Self* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(Self* self, const Guid* type, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(Self* self);
};

struct SimpleFileSystemProtocol {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystemProtocol* self, FileProtocol** root);
};

}  // namespace qorv::efi
