#include "setupapp/date_time/date_time_popup.h"

#include <algorithm>

#include "generated/string_ids.h"
#include "platform/calendar.h"
#include "platform/services.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

using enum DateTimeField;

constexpr int kFirstTypedYear = 1970;
constexpr int kLastTypedYear = 2999;
constexpr int kFirstClockYear = 1998;
constexpr int kLastClockYear = 2097;
constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;

constexpr int kFieldsLeft = 370;
constexpr int kFieldWidth = 80;
constexpr int kFieldPitch = 102;
constexpr int kFieldHeight = 46;
constexpr int kCaptionHeight = 20;

GuiNodeRecord* gDateTimePopup;
efi::Time gDateTimeEdit;
bool gDateTimeFollowsClock;

uint64_t ValueOf(DateTimeField field) {
  const efi::Time& time = gDateTimeEdit;
  const uint64_t values[] = {time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second};
  return values[ToUnderlying(field)];
}

NumberRange RangeOf(DateTimeField field) {
  const auto range = [](uint64_t first, uint64_t last) {
    return NumberRange{first, last, 1, NumberFormat::UnsignedDecimal};
  };
  switch (field) {
    case Year: return range(kFirstTypedYear, kLastTypedYear);
    case Month: return range(1, kMonthsPerYear);
    case Day: return range(1, std::max(DaysInMonth(gDateTimeEdit.Year, gDateTimeEdit.Month), 1));
    case Hour: return range(0, kLastHour);
    default: return range(0, kLastMinuteOrSecond);
  }
}

void ReadClock() { IgnoreStatus(gRuntimeServices->GetTime(&gDateTimeEdit, nullptr)); }

void OnDateTimePopupRefresh() {
  if (!gDateTimeFollowsClock) return;
  ReadClock();
  RefreshNodeTree(*gDateTimePopup);
}

void OnDateTimeField(DateTimeField field, const ControlEventValue& value) {
  const auto* number = std::get_if<uint64_t>(&value);
  if (number) SetDateTimeField(gDateTimeEdit, field, static_cast<uint16_t>(*number));
  RefreshNodeTree(*gDateTimePopup);
}

void SaveDateTimePopup() {
  if (ReportOutcome(gRuntimeServices->SetTime(&gDateTimeEdit), StringId::ClockNotSet))
    CloseDialog();
}

ScreenRecord Field(DateTimeField field, int x, int y) {
  return ScreenRecord(ControlClassCode::EditBox, Area(x, y, kFieldWidth, kFieldHeight),
                      style::kField, FontSize(theme::kTitleSize), Enable(Attribute::AutoCommit),
                      Enable(Attribute::ZeroPadded))
      .Showing(ValueKind::Uint16, [field] { return ControlData(ValueOf(field)); })
      .Accepting(ValueStorage::Uint16, [field] { return ControlValue(RangeOf(field)); })
      .OnEditBegan([] { gDateTimeFollowsClock = false; })
      .OnValue([field](const ControlEventValue& value) { OnDateTimeField(field, value); });
}

struct CaptionedField {
  DateTimeField Field;
  StringId Caption;
};

void AddFieldRow(ScreenRecord& popup, int top, StringId separator,
                 std::initializer_list<CaptionedField> fields) {
  constexpr int kGap = kFieldPitch - kFieldWidth;
  const int y = top + kCaptionHeight;
  int x = kFieldsLeft;
  for (const auto& [field, caption] : fields) {
    if (x != kFieldsLeft) {
      popup.Add(Label(separator, Area(x - kGap, y, kGap, kFieldHeight), style::kNote,
                      FontSize(theme::kTitleSize), style::kCentred));
    }
    popup.Add(Label(caption, Area(x + 3, top, kFieldWidth, kCaptionHeight), style::kCaption));
    popup.Add(Field(field, x, y));
    x += kFieldPitch;
  }
}

void BuildDateTimePopup() {
  ScreenRecord popup =
      Dialog(350)
          .OnRefresh(OnDateTimePopupRefresh)
          .Holding(DialogTitle(StringId::DateTimeTitle),
                   Label(StringId::DateTimeUsage, DialogArea(274, 44), style::kNote));
  AddFieldRow(
      popup, 333, StringId::DateSeparator,
      {{Month, StringId::FieldMonth}, {Day, StringId::FieldDay}, {Year, StringId::FieldYear}});
  AddFieldRow(popup, 417, StringId::TimeSeparator,
              {{Hour, StringId::FieldHour},
               {Minute, StringId::FieldMinute},
               {Second, StringId::FieldSecond}});
  popup.Add(DialogButton(StringId::DateTimeSave, SaveDateTimePopup, kFirstButtonX, 534));
  popup.Add(DialogButton(StringId::Cancel, CloseDialog, kLastButtonX, 534));
  BuildScreen(gDateTimePopup, std::move(popup));
}

}  // namespace

void SetDateTimeField(efi::Time& time, DateTimeField field, uint16_t value) {
  const auto orZero = [value](int last) { return static_cast<uint8_t>(value > last ? 0 : value); };
  int day = time.Day;
  switch (field) {
    case Year: time.Year = std::clamp<uint16_t>(value, kFirstClockYear, kLastClockYear); break;
    case Month: time.Month = static_cast<uint8_t>(std::clamp<int>(value, 1, kMonthsPerYear)); break;
    case Day: day = value; break;
    case Hour: time.Hour = orZero(kLastHour); break;
    case Minute: time.Minute = orZero(kLastMinuteOrSecond); break;
    case Second: time.Second = orZero(kLastMinuteOrSecond); break;
  }
  time.Day = static_cast<uint8_t>(std::max(std::min(day, DaysInMonth(time.Year, time.Month)), 1));
}

void OpenDateTimePopup() {
  gDateTimeFollowsClock = true;
  gDateTimeEdit = {};
  ReadClock();
  BuildDateTimePopup();
  ShowScreen(gDateTimePopup);
}

}  // namespace qorv
