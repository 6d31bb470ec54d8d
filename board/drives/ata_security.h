#pragma once

#include <array>
#include <string>

#include "platform/bytes.h"
#include "platform/protocols/hdd_security.h"

namespace qorv::board {

// The ATA security feature set of one drive, which the emulator's disks lack. What a real drive
// keeps on its platters is in a variable, so it survives a reset; each reset is a power cycle.
// A command that a drive would abort gives AccessDenied.
class AtaSecurity {
 public:
  using Role = HddSecurityProtocol::Role;
  static constexpr size_t kPasswordSize = 32;
  using Password = std::span<const uint8_t, kPasswordSize>;

  // A drive with a user password starts locked.
  explicit AtaSecurity(uint16_t port);

  // Word 128 of the IDENTIFY DEVICE data, in HddSecurityProtocol's bits.
  uint16_t StatusWord() const;
  bool HasPassword(Role role) const { return stored_.Has[ToUnderlying(role)] != 0; }
  bool IsLocked() const { return locked_; }

  // A user password turns security on; a master password only opens a second way in.
  Status SetPassword(Role role, Password password);
  // After five wrong passwords a locked drive takes none until the next reset.
  Status Unlock(Role role, Password password);
  // Turns security off. Given the master password, it removes that one too.
  Status DisablePassword(Role role, Password password);
  // No change is possible until the next reset.
  Status Freeze();

 private:
  static constexpr uint8_t kAttempts = 5;
  using Digest = std::array<uint8_t, 32>;

  // By role. Only the SHA-256 digests of the passwords are kept.
  struct StoredState {
    std::array<uint8_t, 2> Has;
    std::array<Digest, 2> Digests;
  };

  static Digest DigestOf(Password password);
  bool Accepts(Role role, Password password) const;
  Status Store(const StoredState& state);

  std::u16string variableName_;
  StoredState stored_;
  bool locked_;
  bool frozen_ = false;
  uint8_t attemptsLeft_ = kAttempts;
};

}  // namespace qorv::board
