#include "update/flash_page.h"

#include "engine/strings/hii_strings.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/progress_bar.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/protocols/lumo_flash.h"
#include "platform/update_request.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/advanced_mode.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/pointer_device.h"
#include "setupapp/tools/folder_browser.h"
#include "setupapp/tools/tool_page.h"
#include "update/flash_flow.h"
#include "update/internet/connection.h"
#include "update/internet/update_method_popup.h"

namespace qorv {

GuiNodeRecord* gLumoFlashPage;
UpdateSource gUpdateSource;

namespace {

constexpr uint64_t kLargestImageFile = 128 << 20;

std::optional<FolderBrowser> gFlashBrowser;
FirmwareIdentity gRunningFirmware;
FirmwareIdentity gChosenImage;
bool gInternetOnline;
std::optional<Progress> gFlashProgress;  // While the flash is being written.
// Where the tool was entered from.
GuiNodeRecord* gFlashSavedPage;
const GuiItemRecord* gFlashSavedFocus;

// The progress bar, painted straight onto the display. Between two blocks of the chip nothing may
// be allocated, since a failure would halt the machine with the chip half written, and a pass of
// the GUI allocates.
class DirectBar {
 public:
  // Nothing is painted when the bar is not on display, or not opaque.
  static DirectBar Of(GuiNodeRecord& page) {
    const GuiNodeRecord* node = FindNodeIf(
        page, [](const GuiNodeRecord& it) { return it.Class == ControlClassCode::ProgressBar; });
    if (!node || !node->Control || !gGuiGraphicsOutput) return {};
    const auto& bar = static_cast<const CProgressBar&>(*node->Control);
    if (kit::AlphaOf(bar.BarColor()) != kit::kOpaque) return {};
    return DirectBar(bar);
  }

  DirectBar() = default;

  void Paint(const Progress& progress) const {
    if (!bar_) return;
    const kit::Rect area = bar_->BarBoundsAt(progress);
    if (area.IsEmpty()) return;
    efi::BltPixel color = bar_->BarColor();  // opaque, and so in the display's layout
    IgnoreStatus(gGuiGraphicsOutput->Blt(gGuiGraphicsOutput, &color, efi::BltOperation::VideoFill,
                                         0, 0, area.Left, area.Top, area.Width(), area.Height(),
                                         0));
  }

 private:
  explicit DirectBar(const CProgressBar& bar) : bar_(&bar) {}

  const CProgressBar* bar_ = nullptr;
};

DirectBar gDirectBar;  // While the chip is written.

void RefreshPage() {
  if (gLumoFlashPage) RefreshNodeTree(*gLumoFlashPage);
}

bool Confirm(StringId question) {
  return ShowMessageBoxIds(StringId::LumoFlashTitle, question, MessageBoxType::YesNo) == kChoiceYes;
}

void ConfirmLeaveLumoFlash() {
  if (!Confirm(StringId::LeaveLumoFlashQuestion)) return;
  gUpdateSource = UpdateSource::None;
  DisconnectUpdateServer();
  FreeVolumeList();
  if (CurrentBootMode() == BootMode::Recovery) ResetSystem(efi::ResetType::Cold);
  // After a boot-time update that failed there is no page to go back to.
  if (gFlashSavedPage == gBlankScreenNode) {
    EnterAdvancedMode();
  } else {
    ShowAsCurrentPage(gFlashSavedPage, gFlashSavedFocus);
  }
}

void ChooseFlashFile(const std::u16string& path) {
  if (!Confirm(StringId::ReadFileQuestion)) return;
  gCurrentPageFocus = FocusedItem();
  PaintNow();
  Buffer file;
  if (Failed(ReadWholeFile(gVolumeList, path, kLargestImageFile, file)) || file.empty()) {
    ShowMessageBoxIds(StringId::LumoFlashTitle, StringId::ReadingFailed, MessageBoxType::Ok);
    return;
  }
  OfferBiosUpdate(file, {.Path = path});
}

ScreenRecord InternetButton() {
  const auto caption = [] {
    return ControlData(
        SetupText(gInternetOnline ? StringId::InternetOnline : StringId::InternetOffline));
  };
  const auto open = [] {
    gCurrentPageFocus = FocusedItem();
    OpenUpdateMethodPopup();
  };
  return ScreenRecord(ControlClassCode::PushButton, Area(kToolLeft, 238, 240, 35), style::kButton)
      .Showing(ValueKind::String, caption)
      .OnSelect(open);
}

ControlState ShownIf(bool shown) { return shown ? ControlState::Normal : ControlState::Hidden; }

ScreenRecord ProgressPanel() {
  return Frame(Area(kToolLeft, kToolHelpTop, kToolWidth, 104))
      .WithState([] { return ShownIf(gFlashProgress.has_value()); })
      .Holding(Label(StringId::Processing, Area(0, 14, kToolWidth, 24), style::kHeading),
               ScreenRecord(ControlClassCode::ProgressBar, Area(0, 46, kToolWidth, 14),
                            style::kProgressBar)
                   .Showing(ValueKind::Int64,
                            [] { return ControlData(gFlashProgress.value_or(Progress{})); }));
}

// clang-format off
ScreenRecord FlashPageTable(FolderBrowser& browser) {
  ScreenRecord page = ToolPage(StringId::LumoFlashHeading, ConfirmLeaveLumoFlash)
      .WithDefaultFocus([&browser] { return browser.DriveListItem(); })
      .Holding(
          IdentityCard(ImageId::FlashChip, StringId::FlashHeading, gRunningFirmware, 104),
          browser.PathLine().Styled(Area(kToolLeft, 180, kToolWidth, 24)),
          Label(StringId::DriveHeading, Area(kToolLeft, 212, 240, 22), style::kHeading),
          Label(StringId::FolderHeading, Area(296, 212, 240, 22), style::kHeading),
          InternetButton(),
          Picture(ImageId::StorageDrive, At(kToolLeft, 285), PictureSize(20, 20)),
          Label(StringId::StorageDevices, Area(68, 283, 212, 24), style::kNote, style::kMiddle),
          IdentityCard(ImageId::ImageFile, StringId::FileHeading, gChosenImage, 516),
          ToolHelp(StringId::HelpTitle, StringId::LumoFlashKeys)
              .WithState([] { return ShownIf(!gFlashProgress); }),
          ProgressPanel());
  if (!gVolumeList.Volumes.empty()) {
    page.Add(browser.DriveList().Styled(Area(37, 309, 246, 188)));
    page.Add(browser.FileList().Styled(Area(293, 235, 694, 262)));
  }
  page.Add(ToolExitButton(StringId::ExitButton, ConfirmLeaveLumoFlash));
  return page;
}
// clang-format on

void BuildLumoFlashPage() {
  FreeScreenTree(gLumoFlashPage);
  IgnoreStatus(RefreshVolumeList());
  std::vector<FolderBrowser::Drive> drives;
  drives.reserve(gVolumeList.Volumes.size());
  for (const VolumeRecord& volume : gVolumeList.Volumes)
    drives.push_back({volume.Label, volume.Name});
  gFlashBrowser.emplace(std::move(drives), ExtensionPair{u".cap", u".CAP"}, ChooseFlashFile);
  gChosenImage = {};
  gInternetOnline = false;
  BuildScreen(gLumoFlashPage, FlashPageTable(*gFlashBrowser));
}

void ShowCurrentBiosInfo() {
  const auto* flash = LocateProtocol<LumoFlashProtocol>();
  if (flash && flash->Info && flash->Info->ModelName) {
    const char* model = flash->Info->ModelName;
    gRunningFirmware = RunningFirmware(model);
  }
}

}  // namespace

void EnterLumoFlash() {
  gFlashSavedPage = gCurrentPage;
  gFlashSavedFocus = FocusedItem();
  ShowCurrentBiosInfo();
  BuildLumoFlashPage();
  ShowAsCurrentPage(gLumoFlashPage);
  // First, because a boot-time update that succeeds does not return.
  IgnoreStatus(kEnterLumoUpdate.Update(BytesOf(uint8_t{0}), efi::kStoredBoot));
  FlashCapsuleOnBoot();
}

void ShowFlashDriveList() { ShowAsCurrentPage(gLumoFlashPage, gFlashBrowser->DriveListItem()); }

void ShowInternetStatus(bool online) {
  gInternetOnline = online;
  RefreshPage();
}

void ShowNewBiosInfo(const FirmwareIdentity& image) {
  gChosenImage = image;
  RefreshPage();
}

void ShowFlashProgressPage() {
  ShowPointer(false);
  gFlashBrowser->ShowFileName(Format(u"%s-QORV-%s.CAP", gChosenImage.Model, gChosenImage.Version));
  gFlashProgress = Progress{0, 1};
  RefreshPage();
  PaintNow();
  gDirectBar = DirectBar::Of(*gLumoFlashPage);
}

void ShowFlashProgress(uint32_t written, uint32_t total) {
  gFlashProgress = Progress{written, total};
  gDirectBar.Paint(*gFlashProgress);
}

void FinishFlashProgressPage() {
  gDirectBar = {};
  RefreshPage();
  PaintNow();
  ShowPointer(true);
}

void HideFlashProgressPage() {
  FinishFlashProgressPage();
  gFlashProgress.reset();
  gFlashBrowser->ShowFileName({});
  RefreshPage();
}

}  // namespace qorv
