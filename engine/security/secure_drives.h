// The list of the drives that have ATA security, and the operations on one of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/protocols/hdd_security.h"
#include "platform/string_id.h"

namespace qorv {

using DriveRole = HddSecurityProtocol::Role;

// A password in the form that a drive takes. It is wiped when it goes.
class DrivePassword {
 public:
  static constexpr size_t kMaxLength = HddSecurityProtocol::Password().size() - 1;

  DrivePassword() = default;
  DrivePassword(DriveRole role, std::u16string_view text);
  DrivePassword(const DrivePassword&) = default;
  DrivePassword& operator=(const DrivePassword&) = default;
  ~DrivePassword() { Wipe(bytes_.data(), bytes_.size()); }

  DriveRole Role() const { return role_; }
  const uint8_t* Bytes() const { return bytes_.data(); }

 private:
  DriveRole role_ = DriveRole::User;
  HddSecurityProtocol::Password bytes_{};
};

struct IdeSecurityDevice {
  efi::Handle Handle = nullptr;
  HddSecurityProtocol* Interface = nullptr;
  // Strings of the program's own packages.
  StringId Model = kNoString;
  StringId DisplayName = kNoString;
  bool Locked = false;
  bool MasterUnlocked = false;
  bool Prompted = false;
  // The one that the drive last accepted; removing the password takes it.
  DrivePassword Password;

  // Zero when the drive does not answer.
  uint16_t StatusBits() const;
  uint32_t Flags() const;
};

extern std::vector<IdeSecurityDevice> gIdeSecurityDevices;

// Brings the list up to date and returns its length. Drives that stay keep their entries.
uint16_t EnumerateIdeSecurityDevices();

// Null beyond the last drive.
IdeSecurityDevice* GetIdeSecurityDevice(size_t index);

std::optional<std::u16string> GetIdeDeviceModelName(efi::Handle drive);

// AccessDenied when the drive refuses.
Status UnlockIdeDevice(IdeSecurityDevice& drive, DriveRole role, std::u16string_view password);

// An empty password removes the present one. NotFound, after a message, when there is no such
// drive; AccessDenied when it is locked or refuses.
Status SetIdeDevicePassword(size_t index, DriveRole role, std::u16string_view password);

}  // namespace qorv
