#include "setupapp/tools/secure_erase.h"

#include "engine/post/post_state.h"
#include "engine/strings/hii_strings.h"
#include "forms/upcalls.h"
#include "generated/image_ids.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "platform/variable.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/dialogs/progress_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/tools/ssd_drives.h"
#include "setupapp/tools/tool_page.h"

namespace qorv {
namespace {

constexpr Variable kSecureEraseRequest{u"SecureErase", "97FF3BFE-6AB4-47A6-B664-E1596C181E78"_guid};

struct Column {
  StringId Heading;
  int X;
  int Width;
};
constexpr Column kColumns[] = {{StringId::SsdPortHeading, 0, 130},
                               {StringId::SsdNameHeading, 130, 410},
                               {StringId::SsdStatusHeading, 540, 210},
                               {StringId::SsdCapacityHeading, 750, 194}};
constexpr int kRowHeight = 40;

GuiNodeRecord* gSecureErasePage;
std::vector<SsdEraseItem> gSsdList;
SsdEraseItem* gSelectedSsd;
// Where the page was opened from.
GuiNodeRecord* gEraseSavedPage;
const GuiItemRecord* gEraseSavedFocus;

// Unsupported when the stored settings have the controller in another mode.
Status CheckAhciMode() {
  Buffer setup;
  RETURN_IF_ERROR(Variable{SetupLayout::kName, SetupLayout::kGuid}.Read(setup));
  if (setup.size() <= SetupLayout::kSataMode) return Status::BadBufferSize;
  return setup[SetupLayout::kSataMode] == 0 ? Status::Success : Status::Unsupported;
}

bool IsEraseWaiting() { return kSecureEraseRequest.ReadAs<uint8_t>().value_or(0) != 0; }

void Ask(ConfirmPopupId id, StringId message) {
  ShowConfirmPopup({StringId::SecureEraseTitle, message}, id);
}

void ShowSecureEraseResult(SecureEraseResult result) {
  using enum SecureEraseResult;
  switch (result) {
    case Success: return Ask(POPUP_SECURE_ERASE_FINISHED, StringId::SecureEraseFinished);
    case Frozen: return Ask(POPUP_SECURE_ERASE_FROZEN, StringId::SecureEraseFrozen);
    case Unsupported: return Ask(POPUP_SECURE_ERASE_RESULT, StringId::SecureEraseUnsupported);
    default: return Ask(POPUP_SECURE_ERASE_RESULT, StringId::SecureEraseStopped);
  }
}

void OnSsdRowSelected(SsdEraseItem& ssd) {
  gSelectedSsd = &ssd;
  gCurrentPageFocus = FocusedItem();
  if (!ssd.Supported) return ShowSecureEraseResult(SecureEraseResult::Unsupported);
  if (ssd.Frozen || ssd.Locked) {
    return Ask(POPUP_SECURE_ERASE_CONFIRM, StringId::SecureEraseProtectedWarning);
  }
  Ask(POPUP_SECURE_ERASE_CONFIRM_AGAIN, StringId::SecureEraseWarning);
}

void AskLeaveSecureErase() {
  if (ShowMessageBoxIds(StringId::SecureEraseTitle, StringId::LeaveSecureEraseQuestion,
                        MessageBoxType::YesNo) == kChoiceYes) {
    ShowAsCurrentPage(gEraseSavedPage, gEraseSavedFocus);
  }
}

StringId StateOf(const SsdEraseItem& ssd) {
  if (!ssd.Supported) return StringId::SsdNotSupported;
  if (ssd.Frozen) return StringId::SsdFrozen;
  return ssd.Enabled && ssd.Locked ? StringId::SsdLocked : StringId::SsdReady;
}

std::u16string CapacityText(const SsdEraseItem& ssd) {
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  if (!ssd.Capacity) return {};
  const uint64_t tenths = *ssd.Capacity / kTenthOfGigabyte;
  return Format(u"%d.%dGB", tenths / 10, tenths % 10);
}

// Every cell chooses the drive, and the row shows the focus.
template <typename Text>
ScreenRecord Cell(SsdEraseItem& ssd, const Column& column, Text text) {
  return Button(
      std::move(text), [&ssd] { OnSsdRowSelected(ssd); }, Size(column.Width, kRowHeight),
      FontSize(theme::kBodySize), TextColor(theme::kText),
      AlignCaption(Along::Start, Along::Centre), Inset(12, 0));
}

ScreenRecord SsdRow(SsdEraseItem& ssd) {
  return Box(Size(kToolWidth + 2, kRowHeight), Backgrounds({theme::kSurface, theme::kFocusFill, 0,
                                                            theme::kHoverFill, theme::kFocusFill}))
      .Holding(Cell(ssd, kColumns[0], Format(u"P%d", ssd.Device->Port + 1)),
               Cell(ssd, kColumns[1], ssd.Model), Cell(ssd, kColumns[2], StateOf(ssd)),
               Cell(ssd, kColumns[3], CapacityText(ssd)));
}

ScreenRecord SecureErasePageTable() {
  ScreenRecord headings = Frame(Area(kToolLeft, 120, kToolWidth, 28));
  for (const Column& column : kColumns) {
    headings.Add(Label(column.Heading, Area(column.X + 12, 0, column.Width - 12, 28),
                       style::kHeading, style::kMiddle));
  }
  ScreenRecord rows(ControlClassCode::VerticalList, Area(kToolLeft, 158, kToolWidth + 2, 410),
                    ListGap(4), Enable(Attribute::PassOnAtEnds));
  for (SsdEraseItem& ssd : gSsdList) rows.Add(SsdRow(ssd));

  return ToolPage(StringId::SecureEraseTitle, AskLeaveSecureErase)
      .Holding(ScreenRecord(ControlClassCode::ClockDisplay, Area(820, 62, 170, 36),
                            FontSize(theme::kHeadingSize), TextColor(theme::kText))
                   .TakesFocus(false),
               std::move(headings), Rule(kToolLeft, 151, kToolWidth), std::move(rows),
               ToolHelp(StringId::HelpTitle, StringId::SecureEraseHelp),
               ToolExitButton(StringId::ExitButton, AskLeaveSecureErase));
}

}  // namespace

void InitSecureErasePage() {
  FreeScreenTree(gSecureErasePage);
  gSelectedSsd = nullptr;
  if (Failed(CheckAhciMode())) return;
  gSsdList = BuildSsdList();
  BuildScreen(gSecureErasePage, SecureErasePageTable());
}

void OpenSecureErasePage() {
  const Status status = CheckAhciMode();
  if (status == Status::Unsupported) return Ask(POPUP_INFO, StringId::SecureEraseNeedsAhci);
  if (!ReportOutcome(status, StringId::SettingsNotRead)) return;
  // The mode may have been changed and saved since setup started.
  if (!gSecureErasePage) InitSecureErasePage();
  gEraseSavedPage = gCurrentPage;
  gEraseSavedFocus = FocusedItem();
  ShowAsCurrentPage(gSecureErasePage);
}

bool CheckSecureEraseResume() {
  if (IsEraseWaiting()) gEnterSetupRequest = true;
  return gEnterSetupRequest;
}

void ResumeSecureErase() {
  if (!IsEraseWaiting()) return;
  IgnoreStatus(kSecureEraseRequest.WriteAs(uint8_t{0}, efi::kStoredRuntime));
  // The operating system can write the request too, so it must not open what the menu does not.
  if (!HasOnlyUserAccess()) OpenSecureErasePage();
}

void ReturnToSecureErasePage() { ShowScreen(gSecureErasePage, gCurrentPageFocus); }

void OnSecureEraseWarningOk() {
  if (gSelectedSsd->Frozen) return ShowSecureEraseResult(SecureEraseResult::Frozen);
  Ask(POPUP_SECURE_ERASE_START, StringId::SecureEraseLastWarning);
}

void RunSecureErase() {
  ReturnToSecureErasePage();
  ShowProgressBox(ProgressBoxAction::Open, SetupText(StringId::SecureEraseTitle),
                  SetupText(StringId::Processing));
  const SecureEraseResult result = SecureEraseSsd(*gSelectedSsd);
  ShowProgressBox(ProgressBoxAction::Close);
  DropTypedKeys();
  ShowSecureEraseResult(result);
}

void ScheduleSecureEraseAfterReset() {
  ReturnToSecureErasePage();
  const Status status = kSecureEraseRequest.WriteAs(uint8_t{1}, efi::kStoredRuntime);
  if (ReportOutcome(status, StringId::EraseRequestNotStored))
    ResetSystem(efi::ResetType::PowerCycle);
}

}  // namespace qorv
