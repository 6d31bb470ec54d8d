/*
 * Keeps the security state of one drive. The digests of the passwords come from a variable and go
 * back to it through Store, while the lock, the freeze and the count of attempts live in memory
 * and start afresh with each object. Only the constructor sets the lock, so a password set now
 * takes effect as a lock at the next start.
 */
#include "board/drives/ata_security.h"

#include <bearssl_hash.h>

#include "board/variables/own_variables.h"
#include "platform/format.h"
#include "platform/variable.h"

namespace qorv::board {

// The order of the members matters: the name is needed to read the state, and the state to set the
// lock.
AtaSecurity::AtaSecurity(uint16_t port)
    : variableName_(Format(u"DriveSecurity%d", port)),
      stored_(Variable{variableName_.c_str(), kBoardVendor}.ReadAs<StoredState>().value_or(
          StoredState{})),
      locked_(HasPassword(Role::User)) {}

uint16_t AtaSecurity::StatusWord() const {
  using Bits = HddSecurityProtocol;
  return Bits::kSupported | (HasPassword(Role::User) ? Bits::kEnabled : 0) |
         (locked_ ? Bits::kLocked : 0) | (frozen_ ? Bits::kFrozen : 0) |
         (attemptsLeft_ == 0 ? Bits::kAttemptsExpired : 0);
}

Status AtaSecurity::SetPassword(Role role, Password password) {
  if (locked_ || frozen_) return Status::AccessDenied;
  StoredState state = stored_;
  state.Has[ToUnderlying(role)] = true;
  state.Digests[ToUnderlying(role)] = DigestOf(password);
  return Store(state);
}

Status AtaSecurity::Unlock(Role role, Password password) {
  if (frozen_ || attemptsLeft_ == 0) return Status::AccessDenied;
  if (!Accepts(role, password)) {
    // An unlocked drive can be asked too, as a check of the password, and a wrong one then costs
    // no attempt.
    if (locked_) --attemptsLeft_;
    return Status::AccessDenied;
  }
  locked_ = false;
  return Status::Success;
}

Status AtaSecurity::DisablePassword(Role role, Password password) {
  if (locked_ || frozen_ || !Accepts(role, password)) return Status::AccessDenied;
  StoredState state = stored_;
  // For the user role this clears the same slot twice and leaves the master password in place.
  for (const Role removed : {Role::User, role}) {
    state.Has[ToUnderlying(removed)] = false;
    state.Digests[ToUnderlying(removed)] = {};
  }
  return Store(state);
}

Status AtaSecurity::Freeze() {
  if (locked_) return Status::AccessDenied;
  frozen_ = true;
  return Status::Success;
}

AtaSecurity::Digest AtaSecurity::DigestOf(Password password) {
  br_sha256_context hash;
  Digest digest{};
  br_sha256_init(&hash);
  br_sha256_update(&hash, password.data(), password.size());
  br_sha256_out(&hash, digest.data());
  // The context still buffers the password itself, as 32 bytes do not fill a 64-byte block.
  Wipe(&hash, sizeof(hash));
  return digest;
}

bool AtaSecurity::Accepts(Role role, Password password) const {
  return HasPassword(role) && stored_.Digests[ToUnderlying(role)] == DigestOf(password);
}

Status AtaSecurity::Store(const StoredState& state) {
  // Written first, so a failed write leaves the state in memory as it was.
  RETURN_IF_ERROR(Variable{variableName_.c_str(), kBoardVendor}.WriteAs(state, efi::kStoredBoot));
  stored_ = state;
  return Status::Success;
}

}  // namespace qorv::board
