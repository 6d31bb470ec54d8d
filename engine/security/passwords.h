#pragma once

#include <optional>

#include "engine/variables/setup_records.h"
#include "platform/pool.h"
#include "platform/secret.h"

namespace qorv {

inline constexpr size_t kSystemPasswordLength = 20;

enum class QuietBootMode : uint8_t { Off, Logo, LogoInNativeMode };

// The value of "VESKMUROSetup". A password is zero-filled, and all zeros when it is not installed.
struct [[gnu::packed]] PasswordStoreRecord {
  using Field = std::array<uint8_t, kSystemPasswordLength * sizeof(char16_t)>;

  Field UserPassword;
  Field AdminPassword;
  QuietBootMode QuietBoot;
};
static_assert(sizeof(PasswordStoreRecord) == 81);

enum class AccessLevel : uint32_t { None, User, Administrator };

struct InstalledPasswords {
  bool User = false;
  bool Administrator = false;
};

// Set once in a boot, by the first password that is accepted.
extern AccessLevel gSystemAccessLevel;

// None when the variable is missing or has another size.
std::optional<PasswordStoreRecord> ReadPasswordStore();
InstalledPasswords GetInstalledPasswords();
QuietBootMode GetQuietBootMode();
// Also publishes the level as "SystemAccess".
void SetSystemAccess(AccessLevel level);
// The level of the installed password that this is.
AccessLevel MatchSystemPassword(const Secret& typed);

// The default element of HOOK_ENCODE_PASSWORD. Applied twice, it gives the text back.
void EncodePasswordXor(MutableByteSpan password);
// The `size` bytes to store for a password: all zeros for an empty one, else encoded. False when
// memory runs out.
Buffer EncodePassword(const Secret& password, size_t size);
// The bytes to store for a password question: encoded where the question asks for it, and always
// in the password store.
Buffer StoredFormOfPassword(const SetupControlRecord& control, const Secret& password);

bool IsPasswordControlSet(const SetupControlRecord& control);
// Whether this is the question's password. The password store's may be plain or encoded.
bool CheckPasswordControl(const SetupControlRecord& control, const Secret& typed);

}  // namespace qorv
