#include "engine/security/passwords.h"

#include <algorithm>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/variable_cache.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/build_settings.h"
#include "platform/byte_reader.h"
#include "platform/scope_exit.h"
#include "platform/variable.h"

namespace qorv {
namespace {

constexpr Variable kPasswordStore{PasswordStoreLayout::kName, PasswordStoreLayout::kGuid};
constexpr Variable kSystemAccess{SystemAccessLayout::kName, SystemAccessLayout::kGuid};

static_assert(sizeof(PasswordStoreRecord) == PasswordStoreLayout::kSize &&
              offsetof(PasswordStoreRecord, AdminPassword) == PasswordStoreLayout::kAdminPassword);

enum class PasswordForm { Plain, Encoded };

bool IsInstalled(ByteSpan stored) {
  return std::ranges::any_of(stored, [](uint8_t byte) { return byte != 0; });
}

void WipeBuffer(Buffer& buffer) { Wipe(buffer.data(), buffer.size()); }

Buffer ToField(const Secret& password, size_t size, PasswordForm form) {
  Buffer field = Buffer::Allocate(size);
  if (!field) return field;
  CopyBytes(field, BytesOfRange(password.View()));
  if (form == PasswordForm::Encoded && !password.Empty()) {
    CallHook<EncodePasswordXor>(HOOK_ENCODE_PASSWORD, field.Span());
  }
  return field;
}

bool Matches(ByteSpan stored, const Secret& typed, PasswordForm form) {
  Buffer field = ToField(typed, stored.size(), form);
  const bool same = field && SameBytes(field, stored);
  WipeBuffer(field);
  return same;
}

// Older records hold their passwords in the clear.
bool MatchesEitherForm(ByteSpan stored, const Secret& typed) {
  return Matches(stored, typed, PasswordForm::Plain) ||
         Matches(stored, typed, PasswordForm::Encoded);
}

bool IsInPasswordStore(const SetupControlRecord& control) {
  return VariableId(control.VariableIndex) == VariableIndex::PasswordStore;
}

PasswordForm FormOf(const SetupControlRecord& control) {
  return IsInPasswordStore(control) || IsPasswordEncoded(control) ? PasswordForm::Encoded
                                                                  : PasswordForm::Plain;
}

// Empty when the value cannot be read.
Buffer ReadPasswordControl(const SetupControlRecord& control) {
  Buffer stored = Buffer::Allocate(GetQuestionWidth(control.Opcode));
  if (!stored ||
      Failed(GetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode), stored)))
    return {};
  return stored;
}

}  // namespace

AccessLevel gSystemAccessLevel = AccessLevel::None;

std::optional<PasswordStoreRecord> ReadPasswordStore() {
  ByteSpan bytes = VariableCache.Bytes(VariableIndex::PasswordStore);
  Buffer stored;
  const ScopeExit wipe([&] { WipeBuffer(stored); });
  if (bytes.size() != sizeof(PasswordStoreRecord)) {
    stored = GetSetupVariable(VariableIndex::PasswordStore);
    bytes = stored;
  }
  // This read needs no memory, so that a shortage cannot pass for a machine without passwords.
  if (bytes.size() != sizeof(PasswordStoreRecord))
    return kPasswordStore.ReadAs<PasswordStoreRecord>();
  return ByteReader(bytes).Read<PasswordStoreRecord>();
}

InstalledPasswords GetInstalledPasswords() {
  const PasswordStoreRecord store = ReadPasswordStore().value_or(PasswordStoreRecord{});
  return {IsInstalled(store.UserPassword), IsInstalled(store.AdminPassword)};
}

QuietBootMode GetQuietBootMode() {
  return ReadPasswordStore().value_or(PasswordStoreRecord{}).QuietBoot;
}

void SetSystemAccess(AccessLevel level) {
  gSystemAccessLevel = level;
  if (level == AccessLevel::None) return;
  const uint8_t isUser = level == AccessLevel::User;
  IgnoreStatus(kSystemAccess.WriteAs(isUser, efi::kVolatileBoot));
}

AccessLevel MatchSystemPassword(const Secret& typed) {
  const std::optional<PasswordStoreRecord> store = ReadPasswordStore();
  if (!store || typed.Empty()) return AccessLevel::None;
  if (MatchesEitherForm(store->AdminPassword, typed)) return AccessLevel::Administrator;
  return MatchesEitherForm(store->UserPassword, typed) ? AccessLevel::User : AccessLevel::None;
}

void EncodePasswordXor(MutableByteSpan password) {
  uint16_t key = 0;
  for (size_t i = 0; i + 1 < password.size(); i += sizeof(char16_t)) {
    key += kPasswordMultiplier;
    password[i] ^= static_cast<uint8_t>(key);
    password[i + 1] ^= static_cast<uint8_t>(key >> 8);
  }
}

Buffer EncodePassword(const Secret& password, size_t size) {
  return ToField(password, size, PasswordForm::Encoded);
}

Buffer StoredFormOfPassword(const SetupControlRecord& control, const Secret& password) {
  return ToField(password, GetQuestionWidth(control.Opcode), FormOf(control));
}

bool IsPasswordControlSet(const SetupControlRecord& control) {
  Buffer stored = ReadPasswordControl(control);
  const bool set = ByteReader(stored).Le16() != 0;
  WipeBuffer(stored);
  return set;
}

bool CheckPasswordControl(const SetupControlRecord& control, const Secret& typed) {
  Buffer stored = ReadPasswordControl(control);
  const ScopeExit wipe([&] { WipeBuffer(stored); });
  if (!stored) return false;
  return IsInPasswordStore(control) ? MatchesEitherForm(stored, typed)
                                    : Matches(stored, typed, FormOf(control));
}

}  // namespace qorv
