#include "setupapp/tools/oc_profile_page.h"

#include "engine/strings/hii_strings.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/runtime/application.h"
#include "platform/build_settings.h"
#include "platform/efi/text_input.h"
#include "platform/format.h"
#include "platform/services.h"
#include "setupapp/dialogs/edit_box_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/tools/folder_browser.h"
#include "setupapp/tools/settings_text.h"
#include "setupapp/tools/tool_page.h"

namespace qorv {
namespace {

constexpr size_t kLongestName = 20;
constexpr uint64_t kLargestProfile = 1 << 20;
// A name with one of these is none, or leads into another folder.
constexpr std::u16string_view kNotInNames = u"\\/:*?\"<>|";

ProfileLoader gOcProfileLoader;

void Tell(StringId message) {
  ShowMessageBoxIds(StringId::OcProfileTitle, message, MessageBoxType::Ok);
}

void AskLeaveOcProfile() {
  const std::u16string question = SetupText(StringId::LeaveOcProfileQuestion);
  if (ShowMessageBoxTexts(question, {}, MessageBoxType::YesNo) == kChoiceYes) EndModal();
}

void OnOcProfileFileChosen(const std::u16string& path) {
  if (ShowMessageBoxIds(StringId::OcProfileTitle, StringId::LoadProfileQuestion,
                        MessageBoxType::YesNo) != kChoiceYes) {
    return;
  }
  Buffer profile;
  if (Failed(ReadWholeFile(gVolumeList, path, kLargestProfile, profile)) || profile.empty()) {
    return Tell(StringId::ProfileNotRead);
  }
  size_t size = profile.size();
  void* bytes = profile.data();
  const Status status = gOcProfileLoader(ProfileLoaderMode::Load, &size, &bytes);
  Tell(Failed(status) ? StringId::ProfileNotLoaded : StringId::ProfileLoaded);
}

// Empty when the user gives none that can be used.
std::u16string AskForFileName(StringId prompt) {
  std::array<char16_t, kLongestName + 1> typed{};
  if (!OpenEditBoxPopup(gSetupHiiHandle, StringId::OcProfileTitle, prompt, typed)) return {};
  std::u16string name = typed.data();
  if (name.find_first_of(kNotInNames) == name.npos) return name;
  Tell(StringId::InvalidFileName);
  return {};
}

void SaveFile(const std::u16string& path, ByteSpan contents) {
  const Status status =
      contents.empty() ? Status::NotFound : WriteWholeFile(gVolumeList, path, contents);
  if (status == Status::Unsupported) {
    ShowMessageBoxIds(StringId::OcProfileShortTitle, StringId::UsbFormatUnsupported,
                      MessageBoxType::Ok);
    return EndModal();
  }
  if (status == Status::BadBufferSize) return Tell(StringId::PathTooLong);
  if (Failed(status)) return Tell(StringId::ProfileNotSaved);
  ShowMessageBoxIdText(StringId::ProfileSaved, Format(SetupText(StringId::ProfileSavedAs), path),
                       MessageBoxType::Ok);
}

void SaveOcProfile(const std::u16string& folder) {
  const std::u16string name = AskForFileName(StringId::SaveProfilePrompt);
  if (name.empty()) return;
  size_t size = 0;
  void* bytes = nullptr;
  if (Failed(gOcProfileLoader(ProfileLoaderMode::Save, &size, &bytes)) || bytes == nullptr) {
    return Tell(StringId::ProfileNotSaved);
  }
  SaveFile(folder + name + u".CMO", Buffer::Adopt(bytes, size));
}

void SaveSettingsText(const std::u16string& folder) {
  const std::u16string name = AskForFileName(StringId::SaveSettingsTextPrompt);
  if (name.empty()) return;
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));
  SaveFile(folder + name + u"_setting.txt", BytesOfRange(BuildSettingsText(now)));
}

bool OnPageKey(FolderBrowser& browser) {
  const SetupKeyRecord key = GetGuiApplication().GetKeyRecord();
  if (key.ScanCode != efi::ScanCode::F2) return false;
  const bool control = (key.KeyShiftState & (efi::kLeftControl | efi::kRightControl)) != 0;
  (control ? SaveSettingsText : SaveOcProfile)(browser.Folder());
  browser.Relist();
  return true;
}

// clang-format off
ScreenRecord OcProfilePageTable(FolderBrowser& browser, const FirmwareIdentity& running) {
  return ToolPage(StringId::OcProfileTitle, AskLeaveOcProfile)
      .OnKey([&browser](ControlEventCode, const ControlEventValue&) { return OnPageKey(browser); })
      .Holding(
          Label(StringId::OcProfileIntroduction, Area(kToolLeft, 96, kToolWidth, 22), style::kNote),
          IdentityCard(ImageId::FlashChip, StringId::FlashHeading, running, 126),
          browser.PathLine().Styled(Area(kToolLeft, 202, kToolWidth, 24)),
          Label(StringId::DriveHeading, Area(kToolLeft, 234, 240, 22), style::kHeading),
          Label(StringId::FolderHeading, Area(296, 234, 240, 22), style::kHeading),
          browser.DriveList().Styled(Area(37, 256, 246, 316)),
          browser.FileList().Styled(Area(293, 256, 694, 316)),
          ToolHelp(StringId::HelpTitle, StringId::OcProfileKeys),
          ToolExitButton(StringId::ExitButton, AskLeaveOcProfile));
}
// clang-format on

}  // namespace

bool RunOcProfilePage(ProfileLoader loader) {
  if (Failed(RefreshVolumeList()) || gVolumeList.UsbToVolume.empty()) return false;
  gOcProfileLoader = loader;

  std::vector<FolderBrowser::Drive> drives;
  drives.reserve(gVolumeList.UsbToVolume.size());
  for (const size_t index : gVolumeList.UsbToVolume) {
    drives.push_back({gVolumeList.Volumes[index].Name, gVolumeList.Volumes[index].Name});
  }
  FolderBrowser browser(std::move(drives), {u".cmo", u".CMO"}, OnOcProfileFileChosen);
  const FirmwareIdentity running = RunningFirmware(BuildModelName);
  const ScopedScreen page(OcProfilePageTable(browser, running));
  RunModalPage(*page);
  FreeVolumeList();
  return true;
}

}  // namespace qorv
