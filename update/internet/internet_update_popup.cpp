#include "update/internet/internet_update_popup.h"

#include <utility>

#include "engine/strings/hii_strings.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "platform/status_code.h"
#include "setupapp/model/screen.h"
#include "setupapp/tools/tool_page.h"
#include "update/flash_flow.h"
#include "update/flash_page.h"
#include "update/internet/connection.h"
#include "update/internet/popup_parts.h"
#include "update/net/ppp_login.h"

namespace qorv {
namespace {

enum class Part { Account = 1, Password, Downloading };

constexpr int kFieldHeight = 32;
constexpr int kRowPitch = 42;
constexpr int kPromptWidth = 250;
constexpr int kFieldLeft = kStepLeft + kPromptWidth;
constexpr int kFieldWidth = kStepWidth - kPromptWidth;

GuiNodeRecord* gInternetUpdatePage;
ConnectionType gConnectionChoice;  // the button that has been pressed once

// Each step is a popup of its own, so what was typed into it goes with it.
void SwitchUpdateStep(ScreenRecord&& step) {
  ShowCurrentPage();
  ShowScreen(&BuildScreen(gInternetUpdatePage, std::move(step)));
}

void LeaveInternetUpdatePage() {
  ShowCurrentPage();
  FreeScreenTree(gInternetUpdatePage);
  gPppoePassword.Clear();
}

ScreenRecord Step(StringId title, StringId subtitle, int buttonTop = kStepButtonTop) {
  return UpdateStepDialog(title, subtitle, buttonTop).OnCancel(LeaveInternetUpdatePage);
}

// The status step.

void ShowUpdateStatus(StringId title, StringId text) {
  DropTypedKeys();
  SwitchUpdateStep(
      Step(title, text).Holding(RightStepButton(StringId::StepOk, LeaveInternetUpdatePage)));
}

void GoOffline(Status failure) {
  DebugPrint("Internet update: %r\n", failure);
  DisconnectUpdateServer();
  ShowInternetStatus(false);
}

void ShowFileNotFound(Status failure) {
  GoOffline(failure);
  ShowUpdateStatus(StringId::ServerFileNotFound, StringId::ServerConnectionFailed);
}

// The download offer.

// The index is not signed, so an older signed image may come under a higher number. Without
// versions that can be compared, none is written. Only an image that is offered reaches the sticks.
bool AcceptOnlyNewer(const FirmwareIdentity& image) {
  switch (CompareWithRunning(image.Version)) {
    case VersionOrder::Newer: CopyBiosToSticks(); return true;
    // The index offered it as newer, so it is not the image that the index promised.
    case VersionOrder::Same: ShowFlashMessage(StringId::ImageSameAsRunning); break;
    case VersionOrder::Older: ShowFlashMessage(StringId::ImageOlderThanRunning); break;
    case VersionOrder::ImageUnreadable: ShowFlashMessage(StringId::ImageVersionUnreadable); break;
    case VersionOrder::RunningUnreadable:
      ShowFlashMessage(StringId::RunningVersionUnreadable);
      break;
  }
  return false;
}

void DownloadAndFlashBios(const IdxEntry& entry) {
  SetNodeControlState(NodeNamed(*gInternetUpdatePage, Part::Downloading), ControlState::Normal);
  PaintNow();
  ByteSpan image;
  const Status status = DownloadBios(entry, image);
  if (Failed(status) && status != Status::SecurityViolation) return ShowFileNotFound(status);
  LeaveInternetUpdatePage();
  if (Failed(status)) return ReportImproperBios();
  OfferBiosUpdate(image,
                  {.Preface = SetupText(StringId::DownloadSucceeded), .Accepts = AcceptOnlyNewer});
}

ScreenRecord DownloadOfferStep(const IdxEntry& entry) {
  constexpr int kNameSize = 20;
  constexpr int kPictureSize = 64;
  constexpr int kTextWidth = kStepWidth - 2 * kPictureSize;
  return Step(StringId::DownloadOfferTitle, StringId::LatestBiosFile)
      .Holding(
          Label(entry.Name, Area(kStepLeft, kStepContentTop, kStepWidth, 60),
                style::Text(kNameSize, theme::kAccent), style::kMiddle),
          Label(StringId::DownloadQuestion, Area(kStepLeft, 400, kTextWidth, 64), style::kBody),
          Picture(ImageId::Download, At(kStepLeft + kStepWidth - kPictureSize, 245),
                  PictureSize(kPictureSize, kPictureSize)),
          Label(StringId::Downloading, Area(kStepLeft, 474, kStepWidth, 28), style::kHeading)
              .Named(Part::Downloading)
              .WithState([] { return ControlState::Hidden; }),
          LeftStepButton(StringId::StepOk, [entry] { DownloadAndFlashBios(entry); }),
          RightStepButton(StringId::Cancel, LeaveInternetUpdatePage));
}

void CheckOnlineBiosVersion() {
  std::optional<IdxEntry> newer;
  if (const Status status = FindNewerBios(newer); Failed(status)) return ShowFileNotFound(status);
  ShowInternetStatus(true);
  if (!newer) return ShowUpdateStatus(StringId::UpToDateTitle, StringId::UpToDate);
  DropTypedKeys();
  SwitchUpdateStep(DownloadOfferStep(*newer));
}

void Connect(ConnectionType type) {
  // No image could be judged against it, so none is looked for.
  if (!RunningVersion()) {
    LeaveInternetUpdatePage();
    return ShowFlashMessage(StringId::RunningVersionUnreadable);
  }
  const Status status = ConnectUpdateServer(type);
  if (Succeeded(status)) return CheckOnlineBiosVersion();
  GoOffline(status);
  ShowUpdateStatus(StringId::ConnectionFailed, StringId::CheckConnection);
}

// The steps in which settings are typed.

constexpr int RowTop(size_t row) { return kStepContentTop + 6 + static_cast<int>(row) * kRowPitch; }

// The fixed addresses fill a step; fewer rows lift the buttons and end the band as much higher.
constexpr int ButtonTopBelow(size_t rows) {
  return kStepButtonTop - RowTop(kFixedAddressRows) + RowTop(rows);
}

ScreenRecord Prompt(StringId text, size_t row) {
  return Label(text, Area(kStepLeft, RowTop(row), kPromptWidth, kFieldHeight), style::kBody,
               style::kMiddle);
}

template <typename Text>
ScreenRecord LoginField(Text& text, ValueKind kind, std::u16string shown, size_t row) {
  return ScreenRecord(ControlClassCode::EditBox,
                      Area(kFieldLeft, RowTop(row), kFieldWidth, kFieldHeight), style::kField)
      .Showing(kind, [shown = std::move(shown)] { return ControlData(shown); })
      .Accepting(ValueStorage::String,
                 [] {
                   return ControlValue(TextLimits{0, kLongestLogin});
                 })
      .OnValue([&text](const ControlEventValue& value) {
        if (const auto* typed = std::get_if<std::u16string_view>(&value)) text = Text(*typed);
      });
}

// Enter commits a field.
void ConnectWithAccount() {
  for (const Part field : {Part::Account, Part::Password}) {
    NodeNamed(*gInternetUpdatePage, field).Control->OnKey(SETUP_ACTION_ENTER);
  }
  Connect(ConnectionType::Pppoe);
}

// A string field passes + and - on, but account names have them. It types the key's own character
// whatever it is told that the key is.
bool TypeSignIntoAccount(ControlEventCode code, const ControlEventValue&) {
  const auto action = static_cast<SetupActionCode>(code);
  CControl& account = *NodeNamed(*gInternetUpdatePage, Part::Account).Control;
  return (action == SETUP_ACTION_PLUS || action == SETUP_ACTION_MINUS) && account.Focused &&
         account.OnKey(SETUP_ACTION_ALPHA);
}

// The focus follows the order of the records, not their places: these come before "Back", which
// lies left of them, so that Tab goes from the last field to the button that connects.
ScreenRecord ConnectButton(ScreenRecord::Action connect, int top) {
  return RightStepButton(StringId::StepOk, std::move(connect), top);
}

ScreenRecord BackButton(int top) {
  return LeftStepButton(StringId::Back, OpenInternetUpdatePopup, top);
}

ScreenRecord PppoeStep() {
  constexpr size_t kLoginRows = 2;
  constexpr int kButtonTop = ButtonTopBelow(kLoginRows);
  return Step(StringId::Pppoe, StringId::PppoePrompt, kButtonTop)
      .OnKey(TypeSignIntoAccount)
      .Holding(Prompt(StringId::PppoeAccount, 0),
               LoginField(gPppoeAccount, ValueKind::String, gPppoeAccount, 0).Named(Part::Account),
               Prompt(StringId::PppoePassword, 1),
               LoginField(gPppoePassword, ValueKind::Password, u"", 1)
                   .WithType(GuiItemType::ReportedPassword)
                   .Named(Part::Password),
               ConnectButton(ConnectWithAccount, kButtonTop), BackButton(kButtonTop));
}

// It commits when the focus leaves it, and refuses what is out of range.
ScreenRecord OctetField(uint32_t& octet, int x, int y, int width) {
  return ScreenRecord(ControlClassCode::EditBox, Area(x, y, width, kFieldHeight), style::kField,
                      Enable(Attribute::AutoCommit))
      .Showing(ValueKind::Int16, [&octet] { return ControlData(uint64_t{octet}); })
      .Accepting(ValueStorage::Int16,
                 [] {
                   return ControlValue(NumberRange{0, UINT8_MAX, 1});
                 })
      .OnValue([&octet](const ControlEventValue& value) {
        if (const auto* typed = std::get_if<uint64_t>(&value))
          octet = static_cast<uint32_t>(*typed);
      });
}

void AddAddressRow(ScreenRecord& step, StringId prompt, FixedAddressRow row) {
  constexpr int kOctetWidth = 64;
  constexpr int kDotWidth = 18;
  step.Add(Prompt(prompt, row));
  int x = kFieldLeft;
  for (uint32_t& octet : gFixedAddressOctets[row]) {
    if (x != kFieldLeft) {
      step.Add(Label(StringId::AddressDot,
                     Area(x - kDotWidth, RowTop(row), kDotWidth, kFieldHeight), style::kBody,
                     style::kCentred));
    }
    step.Add(OctetField(octet, x, RowTop(row), kOctetWidth));
    x += kOctetWidth + kDotWidth;
  }
}

ScreenRecord FixedAddressStep() {
  ScreenRecord step = Step(StringId::FixedIp, StringId::FixedIpPrompt);
  AddAddressRow(step, StringId::IpAddress, kOwnAddressRow);
  AddAddressRow(step, StringId::SubnetMask, kMaskRow);
  AddAddressRow(step, StringId::DefaultGateway, kGatewayRow);
  AddAddressRow(step, StringId::PrimaryDnsServer, kDnsRow);
  step.Add(ConnectButton([] { Connect(ConnectionType::FixedAddress); }, kStepButtonTop));
  step.Add(BackButton(kStepButtonTop));
  return step;
}

// The first step.

void HandleInternetUpdateButton() {
  switch (std::exchange(gConnectionChoice, ConnectionType::None)) {
    case ConnectionType::None: return;
    case ConnectionType::Cable: return Connect(ConnectionType::Cable);
    case ConnectionType::Pppoe: return SwitchUpdateStep(PppoeStep());
    case ConnectionType::FixedAddress: return SwitchUpdateStep(FixedAddressStep());
  }
}

Choice ConnectionChoice(ConnectionType type, StringId caption, ImageId image, ImageId litImage) {
  const auto press = [type] {
    if (std::exchange(gConnectionChoice, type) == type) HandleInternetUpdateButton();
  };
  return {caption, image, litImage, press, [type] { return gConnectionChoice == type; }};
}

ScreenRecord ConnectionTypeStep() {
  ScreenRecord step = Step(StringId::NetworkConnectionTitle, StringId::ConnectionTypePrompt);
  AddChoices(
      step,
      {ConnectionChoice(ConnectionType::Cable, StringId::Dhcp, ImageId::Dhcp, ImageId::DhcpLit),
       ConnectionChoice(ConnectionType::Pppoe, StringId::Pppoe, ImageId::Pppoe, ImageId::PppoeLit),
       ConnectionChoice(ConnectionType::FixedAddress, StringId::FixedIp, ImageId::FixedIp,
                        ImageId::FixedIpLit)});
  step.Add(LeftStepButton(StringId::Next, HandleInternetUpdateButton));
  step.Add(RightStepButton(StringId::Cancel, LeaveInternetUpdatePage));
  return step;
}

}  // namespace

void OpenInternetUpdatePopup() {
  gConnectionChoice = ConnectionType::None;
  gPppoePassword.Clear();
  SwitchUpdateStep(ConnectionTypeStep());
}

}  // namespace qorv
