#include "setupapp/tools/screen_capture.h"

#include "engine/screen/pixel_image.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "gui/runtime/compositor.h"
#include "platform/format.h"
#include "platform/scope_exit.h"
#include "platform/services.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"
#include "setupapp/tools/volumes.h"

namespace qorv {
namespace {

// Set while a capture's own dialogs are open, in which F12 does nothing.
bool gCaptureBusy;

void ReportFailure(StringId reason) {
  ShowMessageBoxIds(StringId::CaptureFailed, reason, MessageBoxType::Ok);
}

ScreenRecord CapturePopupTable(const VolumeList& volumes) {
  RowTexts rows;
  for (const size_t index : volumes.UsbToVolume) rows.push_back(volumes.Volumes[index].UsbLabel);
  return Dialog(350).Holding(
      DialogTitle(StringId::SelectUsbDrive),
      RowList([rows] { return rows; }, nullptr).Styled(DialogArea(282, 228), style::kList),
      DialogButton(StringId::Cancel, CloseDialog, kLastButtonX, 534));
}

std::optional<size_t> AskForUsbDrive(const VolumeList& volumes) {
  const ScopedScreen popup(CapturePopupTable(volumes));
  return RunModalDialog(*popup);
}

std::u16string FileNameForNow() {
  constexpr int kYearsPerCentury = 100;
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));
  return Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year % kYearsPerCentury, now.Month, now.Day,
                now.Hour, now.Minute, now.Second);
}

// The message numbers the drive as the list did.
void WriteBmpFile(const VolumeList& volumes, size_t usbOrdinal, ByteSpan bmp) {
  const std::u16string name = FileNameForNow();
  PaintNow();
  const Status status =
      WriteWholeFile(volumes, volumes.Volumes[volumes.UsbToVolume[usbOrdinal]].Name + name, bmp);
  if (status == Status::Unsupported) return ReportFailure(StringId::UsbFormatUnsupported);
  if (Failed(status)) return ReportFailure(StringId::UsbOutOfResources);
  const std::u16string shownPath = Format(u"fs%d:\\%s", usbOrdinal, name);
  ShowMessageBoxIdText(StringId::CaptureSucceeded,
                       Format(SetupText(StringId::ImageSavedIn), shownPath), MessageBoxType::Ok);
}

}  // namespace

void CaptureScreenHotKey() {
  if (gCaptureBusy) return;
  const ScopedValue busy(gCaptureBusy, true);

  const VolumeList volumes = EnumerateVolumes();
  if (volumes.UsbToVolume.empty()) return ReportFailure(StringId::CaptureNeedsUsbDrive);

  const kit::Bitmap& frame = GetCompositor().GetFrame();
  const Buffer bmp = EncodeBmp32(frame.Pixels(), static_cast<size_t>(frame.Width()));
  if (!bmp) return ReportFailure(StringId::UsbOutOfResources);
  if (const auto drive = AskForUsbDrive(volumes)) WriteBmpFile(volumes, *drive, bmp);
}

}  // namespace qorv
