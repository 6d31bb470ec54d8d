#include "engine/post/post_elements.h"

#include "engine/boot/boot_menu.h"
#include "engine/post/post_state.h"
#include "engine/screen/post_messages.h"
#include "platform/boot_variables.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/halt_request.h"
#include "platform/protocols/pending_reset.h"
#include "platform/protocols/platform_boot_notify.h"
#include "platform/protocols/sata_bus.h"

namespace qorv {
namespace {

constexpr Variable kOsIndications{u"OsIndications", efi::kGlobalVariable};
constexpr uint64_t kBootToFirmwareUi = 0x01;

constexpr Variable kBbsPopupCalled{u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid};
constexpr uint32_t kBbsPopupMark = 0x55AA55AA;

// Words and bits of the IDENTIFY DEVICE data.
constexpr size_t kSataCapabilities = 76;
constexpr size_t kSataFeatures = 78;
constexpr size_t kSecurityStatus = 128;
constexpr uint16_t kNotSata = 0xFFFF;
constexpr uint16_t kSupportsSettingsPreservation = 0x40;
constexpr uint16_t kSecurityEnabled = 0x02;
constexpr uint16_t kSecurityLocked = 0x04;

constexpr uint8_t kAtaSetFeatures = 0xEF;
constexpr uint8_t kDisableSataFeature = 0x90;
constexpr uint16_t kSettingsPreservationFeature = 6;

Event gHaltWatch;

void UpdateOsIndications() {
  if (Failed(kOsIndicationsSupportedVariable.WriteAs(kBootToFirmwareUi, efi::kVolatileRuntime)))
    return;

  uint32_t attributes = 0;
  const std::optional<uint64_t> indications = kOsIndications.ReadAs<uint64_t>(&attributes);
  if (!indications) {
    IgnoreStatus(kOsIndications.WriteAs(uint64_t{0}, efi::kStoredRuntime));
  } else if ((*indications & kBootToFirmwareUi) != 0) {
    IgnoreStatus(WriteBootFlow(BootFlowCondition::FirmwareUi));
    IgnoreStatus(kOsIndications.WriteAs(*indications & ~kBootToFirmwareUi, attributes));
  }
}

void EFIAPI OnHaltRequest(efi::EventHandle, void*) { HaltForever(); }

bool WouldStayUnlocked(const SataDevice& drive) {
  return drive.Identify[kSataCapabilities] != kNotSata &&
         (drive.Identify[kSataFeatures] & kSupportsSettingsPreservation) != 0 &&
         (drive.Identify[kSecurityStatus] & (kSecurityEnabled | kSecurityLocked)) ==
             kSecurityEnabled;
}

}  // namespace

void InitPostGlobals() {
  ResetPostMessageArea();
  UpdateOsIndications();
}

void ResetIfPending() {
  auto* reset = LocateProtocol<PendingResetProtocol>();
  if (reset == nullptr || reset->Pending == 0) return;
  reset->Pending = 0;
  ResetSystem(efi::ResetType{reset->ResetType});
}

bool RegisterPlatformProtocolNotify() {
  gHaltWatch = Event::OnProtocol(HaltRequestProtocol::kGuid, OnHaltRequest);
  return false;
}

Status CallPlatformSetupBeforeBoot() {
  const auto* platform = LocateProtocol<PlatformBootNotifyProtocol>();
  return platform != nullptr ? platform->BeforeBoot() : Status::NotFound;
}

Status CallPlatformSetupAfterBoot() {
  const auto* platform = LocateProtocol<PlatformBootNotifyProtocol>();
  return platform != nullptr ? platform->AfterBoot() : Status::NotFound;
}

void MarkBbsPopupCalled() {
  IgnoreStatus(kBbsPopupCalled.WriteAs(kBbsPopupMark, efi::kVolatileBoot));
  BootSelectedMenuItem();
}

void DisableSataSettingsPreservation() {
  for (const efi::Handle handle : LocateHandles<SataBusProtocol>()) {
    for (SataDevice* drive : HandleProtocol<SataBusProtocol>(handle)->Devices()) {
      if (!WouldStayUnlocked(*drive)) continue;
      AtaCommandBlock command{.Features = kDisableSataFeature,
                              .SectorCount = kSettingsPreservationFeature,
                              .Command = kAtaSetFeatures};
      IgnoreStatus(drive->Commands->ExecuteCommand(drive, &command));
    }
  }
}

}  // namespace qorv
