#include "board/forms/board_forms.h"

#include "board/forms/drive_list.h"
#include "board/forms/form_texts.h"
#include "board/forms/removable_options.h"
#include "board/forms/system_information.h"
#include "board/forms/working_value.h"
#include "board/profiles/profile_loader.h"
#include "generated/setup_layout.h"
#include "platform/device_path.h"
#include "platform/efi/driver_health.h"
#include "platform/efi/hii_config_access.h"
#include "platform/efi/hii_database.h"
#include "platform/efi/ifr.h"
#include "platform/handles.h"
#include "platform/volume_files.h"
#include "platform/volume_section.h"

namespace qorv::board {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;
using ConfigAccess = efi::HiiConfigAccessProtocol;

// Values of SetupLayout::kNetworkBootPolicy.
constexpr uint8_t kLegacyNetworkBoot = 2;
constexpr uint8_t kNetworkStackBoot = 6;

std::vector<uint8_t> gDevicePath;
bool gSessionOpen;

// Every question with a callback is told that the setup opens; the first to hear it prepares all.
// That is before the setup reads its variables.
void OpenSession() {
  if (std::exchange(gSessionOpen, true)) return;
  ShowSystemInformation();
  ListRemovableOptions();
  const auto healthDrivers =
      static_cast<uint16_t>(LocateHandles<efi::DriverHealthProtocol>().size());
  IgnoreStatus(Publish<DriverHealthCountLayout>(BytesOf(healthDrivers)));
}

Status OnChanged(Question question, const efi::IfrValue& value, BrowserActionRequest& request) {
  switch (question) {
    case Question::FrontPage:
      request = BrowserActionRequest::FormDiscardExit;
      return Status::Success;
    case Question::Profiles: return OpenProfilePage();
    case Question::NetworkStackEnabled:
      return SetWorkingValue<SetupLayout>(SetupLayout::kNetworkBootPolicy,
                                          value.U8 ? kNetworkStackBoot : kLegacyNetworkBoot);
    case Question::DeleteBootOptionOption:
      return ForgetRemovableOption(OptionKind::Boot, value.U16);
    case Question::DeleteDriverOptionOption:
      return ForgetRemovableOption(OptionKind::Driver, value.U16);
    default: return OnDriveListEntry(ToUnderlying(question));
  }
}

Status EFIAPI Callback(ConfigAccess::Self*, BrowserAction action, uint16_t questionId, efi::IfrType,
                       efi::IfrValue* value, BrowserActionRequest* request) {
  const auto question = static_cast<Question>(questionId);
  switch (action) {
    case BrowserAction::FormOpen:
      OpenSession();
      RefreshSensorText(question);
      return Status::Unsupported;
    case BrowserAction::FormClose: gSessionOpen = false; return Status::Unsupported;
    case BrowserAction::Changing: RefreshSensorText(question); return Status::Success;
    case BrowserAction::Changed:
      if (value == nullptr || request == nullptr) return Status::InvalidParameter;
      return OnChanged(question, *value, *request);
    default: return Status::Unsupported;
  }
}

// All of the form set's stores are firmware variables, which a browser reads and writes itself.
Status EFIAPI ExtractConfig(ConfigAccess::Self*, const char16_t* request, const char16_t** progress,
                            char16_t**) {
  if (progress == nullptr) return Status::InvalidParameter;
  *progress = request;
  return Status::NotFound;
}

Status EFIAPI RouteConfig(ConfigAccess::Self* self, const char16_t* configuration,
                          const char16_t** progress) {
  return ExtractConfig(self, configuration, progress, nullptr);
}

ConfigAccess gConfigAccess{ExtractConfig, RouteConfig, Callback};

}  // namespace

Status InstallForms() {
  const auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  const Buffer packages = FindVolumeSection(kBoardFormsFile, efi::SectionType::Raw);
  if (database == nullptr || !packages) return Status::NotFound;

  efi::Handle driver = nullptr;
  gDevicePath =
      AppendDevicePathNode({}, efi::DevicePathKind::HardwareVendor, BytesOf(kFormSetGuid));
  RETURN_IF_ERROR(InstallProtocol(driver, efi::DevicePath::kGuid, gDevicePath.data()));
  RETURN_IF_ERROR(InstallProtocol(driver, gConfigAccess));
  const auto* list = reinterpret_cast<const efi::HiiPackageList*>(packages.data());
  return database->NewPackageList(database, list, driver, &gFormsHandle);
}

}  // namespace qorv::board
