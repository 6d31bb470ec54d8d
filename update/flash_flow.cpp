#include "update/flash_flow.h"

#include "engine/strings/hii_strings.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/event.h"
#include "platform/format.h"
#include "platform/variable.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/monitor/capsule_hob.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/tools/tool_page.h"
#include "update/flash_hand_over.h"
#include "update/flash_page.h"

namespace qorv {
namespace {

// Tells the new firmware which file it came from.
constexpr Variable kBiosPathVariable{u"QORVBIOSPath", SetupLayout::kGuid};
constexpr size_t kBiosPathSize = 300;
constexpr std::chrono::seconds kResetDelay{5};

void EFIAPI ResetSystemOnTimer(efi::EventHandle, void*) { ResetSystem(efi::ResetType::Cold); }

[[noreturn]] void AnnounceSuccessAndReset() {
  const Event timer = Event::Timer(ResetSystemOnTimer);
  if (timer) IgnoreStatus(timer.StartOnce(kResetDelay));
  // Keys typed at the locked keyboard during the write may arrive only now; they must not close
  // the box before its time.
  DropTypedKeys();
  ShowMessageBoxIds(StringId::LumoFlashTitle, StringId::UpdateSucceeded, MessageBoxType::Ok);
  ResetSystem(efi::ResetType::Cold);
}

void RememberBiosPath(std::u16string_view path) {
  std::array<uint8_t, kBiosPathSize> value{};
  CopyBytes(value, BytesOfRange(path));
  IgnoreStatus(kBiosPathVariable.WriteAs(value, efi::kStoredRuntime));
}

bool ConfirmUpdate(const FirmwareIdentity& image, const std::u16string& preface) {
  std::u16string text =
      Format(SetupText(StringId::BiosInformation), image.Model, image.Version, image.Date);
  if (!preface.empty()) text = preface + u'\n' + text;
  DropTypedKeys();
  return ShowMessageBoxIdText(StringId::UpdateBiosQuestion, std::move(text),
                              MessageBoxType::YesNo) == kChoiceYes;
}

// Returns only after a failure, which it has reported.
void WriteAndReset(FlashHandOver& attempt, std::u16string_view path) {
  ShowFlashProgressPage();
  std::u16string reason;
  if (Succeeded(attempt.FlashBiosImage(ShowFlashProgress, reason))) {
    if (!path.empty()) RememberBiosPath(path);
    FinishFlashProgressPage();
    AnnounceSuccessAndReset();
  }
  HideFlashProgressPage();
  if (reason.empty()) reason = SetupText(StringId::UpdatingFailed);
  ShowMessageBoxIdText(StringId::BiosUpdateFailed, std::move(reason), MessageBoxType::Ok);
}

}  // namespace

void ShowFlashMessage(StringId message) {
  DropTypedKeys();
  ShowMessageBoxIds(StringId::LumoFlashTitle, message, MessageBoxType::Ok);
}

void ReportImproperBios() { ShowFlashMessage(StringId::NotProperBios); }

void OfferBiosUpdate(ByteSpan file, const ImageOrigin& origin) {
  ShowCurrentPage();
  ShowNewBiosInfo({});
  PaintNow();

  FlashHandOver attempt(file);
  if (Failed(attempt.CheckBiosImage())) return ShowFlashMessage(StringId::NotUefiBios);
  if (Failed(attempt.ValidateBiosImage())) return ReportImproperBios();
  ShowNewBiosInfo(attempt.Identity());
  if (origin.Accepts && !origin.Accepts(attempt.Identity())) return;
  if (ConfirmUpdate(attempt.Identity(), origin.Preface)) WriteAndReset(attempt, origin.Path);
}

void FlashCapsuleOnBoot() {
  if (CurrentBootMode() != BootMode::FlashUpdate) return;
  PaintNow();
  FlashHandOver attempt(GetCapsuleImageFromHob());
  if (Failed(attempt.CheckBiosImage()) || Failed(attempt.ValidateBiosImage())) {
    return ShowFlashMessage(StringId::UpdateFailed);
  }
  ShowNewBiosInfo(attempt.Identity());
  WriteAndReset(attempt, {});
}

}  // namespace qorv
