#include "board/variables/default_settings.h"

#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/nvar_store.h"
#include "platform/volume_files.h"
#include "platform/volume_section.h"

namespace qorv::board {
namespace {

struct Settings {
  Variable Stored;
  uint32_t Attributes;
};

template <typename... Layouts>
constexpr Settings kSettingsOf[] = {{{Layouts::kName, Layouts::kGuid}, Layouts::kAttributes}...};

Status StoreMissingSettings(const NvarStore& defaults) {
  Status result = Status::Success;
  for (const auto& [stored, attributes] :
       kSettingsOf<SetupLayout, TimeoutLayout, PasswordStoreLayout, NetworkStackLayout,
                   SecureBootSetupLayout>) {
    if (stored.Exists()) continue;
    const auto value = NvarGetVariable(defaults, stored.Name, stored.Vendor);
    KeepFirstFailure(result, value ? stored.Write(*value, attributes) : Status::NotFound);
  }
  return result;
}

}  // namespace

Status InstallDefaultSettings() {
  const Buffer standard = FindVolumeSection(kStdDefaultsFile, efi::SectionType::Raw);
  const Buffer manufacturing = FindVolumeSection(kMfgDefaultsFile, efi::SectionType::Raw);
  Status result = StoreMissingSettings(NvarInitStore(standard));
  KeepFirstFailure(result, kStdDefaultsVariable.Write(standard, efi::kVolatileBoot));
  KeepFirstFailure(result, kMfgDefaultsVariable.Write(manufacturing, efi::kVolatileBoot));
  return result;
}

}  // namespace qorv::board
