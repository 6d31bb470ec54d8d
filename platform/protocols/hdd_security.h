#pragma once

#include <array>

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// On the handle of each drive that has the ATA security feature set.
struct HddSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;
  using Self = HddSecurityProtocol;

  // ASCII, filled up with zeros.
  using Password = std::array<uint8_t, 33>;
  enum class Role : uint8_t { User, Master };
  enum class Bus : uint32_t { Ide = 1, Other = 2 };

  // Bits of the status.
  static constexpr uint16_t kSupported = 0x01;
  static constexpr uint16_t kEnabled = 0x02;
  static constexpr uint16_t kLocked = 0x04;
  static constexpr uint16_t kFrozen = 0x08;
  static constexpr uint16_t kAttemptsExpired = 0x10;

  // Bits of the flags.
  static constexpr uint32_t kMasterPasswordSet = 1 << 16;
  static constexpr uint32_t kUserPasswordSet = 1 << 17;

  struct DeviceData {
    std::array<char, 40> Model;  // in reading order, filled up with blanks
  };

  Status(EFIAPI* ReadStatus)(Self* self, uint16_t* status);
  Status(EFIAPI* SetPassword)(Self* self, Role role, const uint8_t* password, uint16_t revision);
  Status(EFIAPI* Unlock)(Self* self, Role role, const uint8_t* password);
  Status(EFIAPI* RemovePassword)(Self* self, Role role, const uint8_t* password);
  // Freezes the security settings until the next reset.
  Status(EFIAPI* LockDown)(Self* self);
  void* Reserved;
  Status(EFIAPI* ReadFlags)(Self* self, uint32_t* flags);

  Bus BusType;
  const DeviceData* Device;

  // The setup driver points these at its own count and list of drives.
  const uint16_t* DriveCount;
  const void* DriveList;
};

// Installed on a drive's handle when its HddSecurityProtocol is ready for use.
struct HddSecurityInitProtocol {
  static constexpr Guid kGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
};

// Installed on such a handle, without an interface, once the setup driver has dealt with the drive.
struct IdeSecurityMarkerProtocol {
  static constexpr Guid kGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
};

inline constexpr Guid NOTIFY_IDE_SECURITY_READY = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;
inline constexpr Guid NOTIFY_HDD_PASSWORD_PROMPT_BEGIN =
    "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr Guid NOTIFY_HDD_PASSWORD_PROMPT_END = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;

}  // namespace qorv
