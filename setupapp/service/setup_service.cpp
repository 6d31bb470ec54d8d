#include "setupapp/service/setup_service.h"

#include "engine/startup/entry.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/edit_box.h"
#include "platform/handles.h"
#include "platform/protocols/setup_service.h"
#include "platform/text.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/edit_box_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/tools/oc_profile_page.h"

namespace qorv {
namespace {

static_assert(sizeof(VariableCacheEntry) == sizeof(SetupServiceProtocol::CacheEntry));

// The protocol stays installed after setup has ended, and its screens with it.
bool HasScreens() { return gShownScreen != nullptr; }

Status EFIAPI GetVariableCacheTables(SetupServiceProtocol::CacheTables* tables) {
  if (!tables) return Status::InvalidParameter;
  *tables = {EnsureVariableCache() ? &VariableCache[0u] : nullptr, gVariableList.data()};
  return Status::Success;
}

Status EFIAPI StoreVariable(uint32_t index, const void* buffer, size_t size) {
  if (!GetVariableRecord(index) || (!buffer && size != 0)) return Status::InvalidParameter;
  return SetSetupVariable(index, {static_cast<const uint8_t*>(buffer), size});
}

void* EFIAPI CopyStoredVariable(uint32_t index, size_t* size) {
  Buffer value = GetSetupVariable(index);
  if (size) *size = value.size();
  return value.Release();
}

uint8_t EFIAPI ShowPostMessageBox(const PopupTextRecord* texts, uint8_t type) {
  const auto* manager = LocateProtocol<PostManagerProtocol>();
  if (!manager || !texts) return kNoChoice;
  uint8_t choice = kNoChoice;
  const Status status = manager->OpenPostMessageBox(
      TitleOf(*texts).c_str(), MessageOf(*texts).c_str(), MessageBoxType{type}, &choice);
  return Failed(status) ? kNoChoice : choice;
}

Status EFIAPI FindVariableCache(const char16_t* name, const Guid* guid, void** buffer,
                                size_t* size) {
  if (!name || !guid || !buffer || !size) return Status::InvalidParameter;
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    const SetupVariableRecord& variable = *gVariableList[index];
    if (variable.Guid != *guid || ViewOf(variable.Name) != name) continue;
    if (!EnsureVariableCache()) return Status::NotReady;
    *buffer = VariableCache[index].data();
    *size = VariableCache[index].size();
    return Status::Success;
  }
  return Status::NotFound;
}

uint32_t EFIAPI GetEditBoxCommitFlags() { return gEditBoxCommitFlags; }

Status EFIAPI DoNothing() { return Status::Success; }

Status EFIAPI ShowInputBox(efi::HiiHandle handle, StringId title, StringId prompt, char16_t* buffer,
                           size_t size) {
  if (!buffer || size < sizeof *buffer) return Status::InvalidParameter;
  if (!HasScreens()) return Status::NotReady;
  OpenEditBoxPopup(handle, title, prompt, {buffer, size / sizeof *buffer});
  return Status::Success;
}

Status EFIAPI LaunchOcProfilePage(ProfileLoader loader) {
  if (!loader) return Status::InvalidParameter;
  if (!HasScreens()) return Status::NotReady;
  if (RunOcProfilePage(loader)) return Status::Success;
  ShowMessageBoxIds(StringId::OcProfileUnavailableTitle, StringId::OcProfileNeedsUsbDrive,
                    MessageBoxType::Ok);
  return Status::LoadError;
}

SetupServiceProtocol gSetupService = {
    .GetVariableCacheTables = GetVariableCacheTables,
    .SetSetupVariable = StoreVariable,
    .GetSetupVariable = CopyStoredVariable,
    .ShowPostMessageBox = ShowPostMessageBox,
    .FindVariableCache = FindVariableCache,
    .GetEditBoxCommitFlags = GetEditBoxCommitFlags,
    .Reserved = DoNothing,
    .ShowInputBox = ShowInputBox,
    .LaunchOcProfilePage = LaunchOcProfilePage,
};

}  // namespace

void InstallSetupServiceProtocol() {
  IgnoreStatus(InstallProtocol(gImageHandle, gSetupService));
  SignalProtocolGuid(SetupServiceReadyGroup);
}

}  // namespace qorv
