#include "engine/post/boot_flow.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/boot/launch.h"
#include "engine/popups/ui_message_box.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/screen/text_console.h"
#include "engine/security/passwords.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/form_tables.h"
#include "platform/efi/text_output.h"
#include "platform/volume_files.h"

namespace qorv {
namespace {

constexpr Variable kTpmBootFlow{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
constexpr std::u16string_view kRemovableMediaLoader = u"\\EFI\\BOOT\\BOOTX64.EFI";

// Form-set classes and form ids.
constexpr uint16_t kMainClass = 0x0001;
constexpr uint16_t kRecoveryClass = 0x0040;
constexpr uint16_t kUpdateClass = 0x0079;
constexpr uint16_t kErrorClass = 0xF00C;
constexpr uint16_t kFirstForm = 0x0001;
constexpr uint16_t kMainForm = 0x2713;

BootFlowCallback gBoardHotKeyCallback = nullptr;
std::unique_ptr<UiMessageBox> gBootFlowMessageBox;
Event gBootFlowMessageTimer;

Status BootFlowBootHotKeyOption(const BootFlowRecord&) {
  return gBootHotKeyOption ? BootOptionByNumber(*gBootHotKeyOption) : Status::NotFound;
}

Status OnBootMenuCondition(const BootFlowRecord&) {
  const InstalledPasswords installed = GetInstalledPasswords();
  const bool barred =
      installed.User && (!installed.Administrator || gSystemAccessLevel == AccessLevel::User);
  if (!barred) {
    gBootFlowState = BOOT_FLOW_STATE_BOOT_MENU;
    gEnterSetupRequest = true;
  }
  return Status::Success;
}

Status OnBoardHotKey(const BootFlowRecord& record) {
  return gBoardHotKeyCallback != nullptr ? gBoardHotKeyCallback(record) : Status::Success;
}

Status BootFlowSetBootCondition(const BootFlowRecord&) {
  gBootFlowCondition = BootFlowCondition::FastBoot;
  return Status::Success;
}

using enum BootFlowCondition;

// clang-format off
constexpr BootFlowRecord BootFlowTable[] = {
    {.Condition = None},
    {.Condition = BoardPage1, .PageClass = kMainClass, .FormId = kMainForm, .GotoPage = true},
    {.Condition = BoardPage2, .PageClass = kMainClass, .FormId = kMainForm, .GotoPage = true},
    {.Condition = Error, .PageClass = kErrorClass, .FormId = kFirstForm, .GotoPage = true,
     .KeepCallbackStatus = false, .LaunchDefaultBoot = true},
    {.Condition = Recovery, .PageClass = kRecoveryClass, .FormId = kFirstForm, .GotoPage = true,
     .LaunchDefaultBoot = true},
    {.Condition = OsRequestedUpdate, .PageClass = kUpdateClass, .FormId = kFirstForm,
     .GotoPage = true, .LaunchDefaultBoot = true},
    {.Condition = FirmwareUi, .PageClass = kMainClass, .FormId = kMainForm, .GotoPage = true,
     .LaunchDefaultBoot = true},
    {.Condition = PlatformRecovery},
    {.Condition = BootHotKey, .Callback = BootFlowBootHotKeyOption},
    {.Condition = BootMenu, .Callback = OnBootMenuCondition},
    {.Condition = BoardHotKey, .Callback = OnBoardHotKey},
    {.Condition = Resume, .NotStarted = true, .NoSetup = true},
    {.Condition = FastBoot, .LaunchDefaultBoot = true, .NoSetup = true,
     .Callback = BootFlowSetBootCondition},
};
// clang-format on

const BootFlowRecord* RequestedRecord() {
  BootFlowCondition condition = kTpmBootFlow.ReadAs<BootFlowCondition>().value_or(None);
  if (condition == None) condition = ReadBootFlow();
  const auto* record = std::ranges::find(BootFlowTable, condition, &BootFlowRecord::Condition);
  return record != std::end(BootFlowTable) ? record : nullptr;
}

void EFIAPI CloseBootFlowMessageTimer(efi::EventHandle, void*) {
  gBootFlowMessageTimer.Close();
  gBootFlowMessageBox.reset();
}

void ShowBootFlowMessage(const BootFlowRecord& record) {
  CloseBootFlowMessageTimer(nullptr, nullptr);
  SetConsoleScreenMode(ConsoleScreenMode::Text);
  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->Reset(console, false));
  if (const std::optional<TextSize> size = ConsoleTextSize()) {
    SetTextGeometry(*size);
  } else {
    UseFallbackTextGeometry();
  }
  ClearScreenBuffer();

  gBootFlowMessageBox = std::make_unique<UiMessageBox>(
      PopupTextRecord{kNoString, record.MessageToken}, MessageBoxType::NoButtons);
  IgnoreStatus(gBootFlowMessageBox->Draw());
  if (record.MessageTimeout == 0) return;
  gBootFlowMessageTimer = Event::Timer(CloseBootFlowMessageTimer);
  IgnoreStatus(gBootFlowMessageTimer.StartOnce(std::chrono::seconds(record.MessageTimeout)));
}

}  // namespace

Status ProcessBootFlow() {
  const BootFlowRecord* record = RequestedRecord();
  return record != nullptr ? CarryOutBootFlow(*record) : Status::Success;
}

Status CarryOutBootFlow(const BootFlowRecord& record) {
  const Status status = record.Callback != nullptr ? record.Callback(record) : Status::Success;
  if (record.MessageToken != kNoString) ShowBootFlowMessage(record);
  if (record.GotoPage && record.PageClass != 0) GotoPageByClass(record);
  if (record.NoSetup) {
    gEnterSetupRequest = false;
    return Status::NotStarted;
  }
  return record.KeepCallbackStatus ? status : Status::Unsupported;
}

Status RunBootFlowFallback() {
  const BootFlowRecord* record = RequestedRecord();
  if (record == nullptr) return Status::Success;
  if (record->PageClass != 0) {
    GotoPageByClass(*record);
    return Status::NotStarted;
  }
  if (record->LaunchDefaultBoot) {
    IgnoreStatus(BootFileFromFileSystems(kRemovableMediaLoader));
    SignalProtocolGuid(NOTIFY_BOOT_FALLBACK);
    IgnoreStatus(BootFirmwareVolumeFile(kShellFile));
  }
  return record->NotStarted ? Status::NotStarted : Status::Unsupported;
}

void GotoPageByClass(const BootFlowRecord& record) {
  const auto page = std::ranges::find_if(gPageList, [&](const SetupPageRecord* candidate) {
    const FormSetKey& key = GetFormSetKey(*candidate);
    return key.Class == record.PageClass && key.Subclass == record.PageSubClass &&
           candidate->FormId == record.FormId;
  });
  if (page == gPageList.end()) return;
  gEnterSetupRequest = true;
  gSetupStartPage = static_cast<uint32_t>(page - gPageList.begin());
}

void SetBoardHotKeyCallback(BootFlowCallback callback) { gBoardHotKeyCallback = callback; }

}  // namespace qorv
