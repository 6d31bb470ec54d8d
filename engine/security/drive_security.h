// Drive passwords: unlocking during POST, and setting them from setup.
#pragma once

#include <string_view>

#include "engine/variables/setup_records.h"
#include "platform/status.h"
#include "platform/string_id.h"

namespace qorv {

// The value of "IDESecDev", which the setup pages read: the state of the selected drive.
struct IdeSecurityConfig {
  uint16_t DeviceCount;
  uint16_t Supported;
  uint16_t Enabled;
  uint16_t Locked;
  uint16_t Frozen;
  uint16_t UserPasswordSet;
  uint16_t MasterPasswordSet;
  uint16_t MasterPasswordAllowed;
  char16_t UserPassword[32];
  char16_t MasterPassword[32];
};
static_assert(sizeof(IdeSecurityConfig) == 144);

extern size_t gSelectedIdeDevice;

// Asks for the password of each locked drive, now and whenever another one appears.
// An element of HOOK_POST_CONSOLE_READY; always false.
bool RegisterIdeSecurityEvent();

// Locks the drives' security settings down for the rest of this boot.
void FinishIdeSecurityOnce();

// Selects the drive and fills in its state. Without such a drive `config` stays as it is.
void ReadIdeSecurityStatus(IdeSecurityConfig& config, size_t drive);

// Selects the drive and puts its state into the variable cache.
void SelectIdeDevice(size_t drive);
// The same for the drive that is selected already.
void RefreshIdeSecurityConfig();

// Selects the drive, stores its state in "IDESecDev" and gives its name, a string of the program's
// own packages; kNoString when there is no such drive.
StringId SaveIdeSecDevVariable(size_t drive);

// Success when the control is a drive's password question and that password is set, so that it must
// be given before it can be changed; Unsupported otherwise.
Status ValidateIdePasswordControl(const SetupControlRecord& control);
// Also requires that the drive accepts `password`.
Status ValidateIdePasswordControl(const SetupControlRecord& control, std::u16string_view password);

// Sets the selected drive's password, or removes it when `password` is empty.
// Unsupported means only this: the control is no drive's password question. After any other result,
// failure included, the caller must not write the password anywhere.
Status SetIdePasswordFromControl(const SetupControlRecord& control, std::u16string_view password);

// Wipes the passwords that were kept in order to remove them. A drive's is kept again when
// ValidateIdePasswordControl has checked it.
void ForgetDrivePasswords();

}  // namespace qorv
