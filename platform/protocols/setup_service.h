#pragma once

#include "platform/efi/types.h"
#include "platform/string_id.h"

namespace qorv {

struct PopupTextRecord;

enum class ProfileLoaderMode : uint8_t { Load, Save };
// Applies the profile in `*buffer`, or hands out the current settings as one, in pool memory
// that the caller frees.
using ProfileLoader = Status(EFIAPI*)(ProfileLoaderMode mode, size_t* size, void** buffer);

// A protocol notification on this GUID fires whenever setup has started and offers its service.
inline constexpr Guid SetupServiceReadyGroup = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// What the running setup offers to the board's other modules.
struct SetupServiceProtocol {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  struct CacheEntry {
    void* Buffer;
    size_t Size;
  };
  // Two arrays by variable index. They move when a form set is added.
  struct CacheTables {
    void* VariableCache;  // of CacheEntry
    void* VariableList;   // of pointers to SetupVariableRecord
  };

  Status(EFIAPI* GetVariableCacheTables)(CacheTables* tables);
  Status(EFIAPI* SetSetupVariable)(uint32_t index, const void* buffer, size_t size);
  // A pool copy for the caller to free; null on failure.
  void*(EFIAPI* GetSetupVariable)(uint32_t index, size_t* size);
  // The user's choice, or 255 when the box failed.
  uint8_t(EFIAPI* ShowPostMessageBox)(const PopupTextRecord* texts, uint8_t type);
  // The buffer is the working value itself: writing to it changes the setting.
  Status(EFIAPI* FindVariableCache)(const char16_t* name, const Guid* guid, void** buffer,
                                    size_t* size);
  uint32_t(EFIAPI* GetEditBoxCommitFlags)();
  Status(EFIAPI* Reserved)();
  // `size` counts bytes. Cancelling keeps the text. These two give NotReady outside setup.
  Status(EFIAPI* ShowInputBox)(efi::HiiHandle handle, StringId title, StringId prompt,
                               char16_t* buffer, size_t size);
  Status(EFIAPI* LaunchOcProfilePage)(ProfileLoader loader);
};

}  // namespace qorv
