#include "board/pointer/pointer_input.h"

#include <algorithm>
#include <cstdlib>

#include "board/pointer/pointer_queue.h"
#include "board/pointer/usb_pointer_driver.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"

namespace qorv::board {
namespace {

using Self = PointerInputProtocol;

constexpr int64_t kMaxNotchesPerReport = 8;

// Pixels from `First` up to, but without, `End`.
struct PixelRange {
  int32_t First;
  int32_t End;

  int64_t Size() const { return int64_t{End} - First; }
  int32_t Centre() const { return static_cast<int32_t>(First + Size() / 2); }
  int32_t Clamp(int64_t pixel) const {
    return static_cast<int32_t>(std::clamp<int64_t>(pixel, First, End - 1));
  }
  // The pixel whose share of the field's range holds `value`.
  int32_t Map(int32_t value, const HidField& field) const {
    const int64_t offset = int64_t{std::clamp(value, field.Minimum, field.Maximum)} - field.Minimum;
    const int64_t steps = int64_t{field.Maximum} - field.Minimum + 1;
    return Clamp(First + static_cast<int64_t>(static_cast<uint64_t>(offset) * Size() / steps));
  }
};

// Until a caller gives the size of its screen.
constexpr int32_t kDefaultWidth = 1024;
constexpr int32_t kDefaultHeight = 768;

struct PointerState {
  PixelRange Columns = {0, kDefaultWidth};
  PixelRange Rows = {0, kDefaultHeight};
  bool Started = true;
  uint32_t EnabledKinds = 0;
  PointerMode Mode = PointerMode::PositionAndButtons;
  uint32_t Speed = 1;
  bool LastPollHadInput = false;
  PointerQueue Queue;
};

// Reports arrive in notifications of up to TPL_NOTIFY.
PointerState gPointer;
RaisedTpl Lock() { return RaisedTpl(efi::Tpl::Notify); }

PointerButtonCode ButtonOf(const HidPointerReport& report) {
  const auto [primary, secondary, third] = report.Buttons;
  if (primary) return PointerButtonCode::Primary;
  if (secondary) return PointerButtonCode::Secondary;
  return third ? PointerButtonCode::Third : PointerButtonCode::None;
}

// A notch is a press and a release, so that the reader can tell two of them apart.
void PushNotches(PointerSample sample, int32_t wheel) {
  const int64_t notches = std::min(std::abs(int64_t{wheel}), kMaxNotchesPerReport);
  for (int64_t i = 0; i < notches; ++i) {
    sample.Z += wheel > 0 ? 1 : -1;
    sample.Button = wheel > 0 ? PointerButtonCode::WheelUp : PointerButtonCode::WheelDown;
    gPointer.Queue.Push(sample);
    sample.Button = PointerButtonCode::None;
    gPointer.Queue.Push(sample);
  }
}

void OnReport(const HidPointerFormat& format, const HidPointerReport& report) {
  const RaisedTpl lock = Lock();
  const uint32_t kind = format.Absolute ? kAbsolutePointerDevices : kRelativePointerDevices;
  if (!gPointer.Started || (gPointer.EnabledKinds & kind) == 0 ||
      gPointer.Mode == PointerMode::Ignored) {
    return;
  }

  PointerSample sample = gPointer.Queue.Newest();
  if (format.Absolute) {
    sample.X = gPointer.Columns.Map(report.X, format.X);
    sample.Y = gPointer.Rows.Map(report.Y, format.Y);
  } else {
    sample.X = gPointer.Columns.Clamp(sample.X + int64_t{report.X} * gPointer.Speed);
    sample.Y = gPointer.Rows.Clamp(sample.Y + int64_t{report.Y} * gPointer.Speed);
  }
  const bool takesButtons = gPointer.Mode == PointerMode::PositionAndButtons;
  sample.Button = takesButtons ? ButtonOf(report) : PointerButtonCode::None;
  gPointer.Queue.Push(sample);
  // A notch would end a drag, since only one button is reported at a time.
  if (takesButtons && sample.Button == PointerButtonCode::None) PushNotches(sample, report.Wheel);
}

Status EFIAPI SetPosition(Self*, int32_t x, int32_t y) {
  const RaisedTpl lock = Lock();
  gPointer.Queue.ResetTo(
      {gPointer.Columns.Clamp(x), gPointer.Rows.Clamp(y), gPointer.Queue.Newest().Z});
  return Status::Success;
}

Status EFIAPI Flush(Self* self) {
  const RaisedTpl lock = Lock();
  return SetPosition(self, gPointer.Queue.Newest().X, gPointer.Queue.Newest().Y);
}

// Input that was accepted under the old setting, and a button that it left held, are dropped.
template <typename T>
Status ChangeSetting(T& setting, T value) {
  const RaisedTpl lock = Lock();
  if (std::exchange(setting, value) == value) return Status::Success;
  return Flush(nullptr);
}

template <typename T>
Status Answer(T* out, T value) {
  if (out == nullptr) return Status::InvalidParameter;
  *out = value;
  return Status::Success;
}

Status EFIAPI Reset(Self*) {
  const RaisedTpl lock = Lock();
  gPointer = {};
  return Status::Success;
}

Status EFIAPI Poll(Self*) {
  const RaisedTpl lock = Lock();
  gPointer.LastPollHadInput = gPointer.Queue.Advance();
  return Status::Success;
}

Status EFIAPI SetRange(Self* self, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left >= right || top >= bottom) return Status::InvalidParameter;
  const RaisedTpl lock = Lock();
  gPointer.Columns = {left, right};
  gPointer.Rows = {top, bottom};
  return SetPosition(self, gPointer.Columns.Centre(), gPointer.Rows.Centre());
}

Status EFIAPI GetRange(Self*, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  RETURN_IF_ERROR(Answer(left, gPointer.Columns.First));
  RETURN_IF_ERROR(Answer(top, gPointer.Rows.First));
  RETURN_IF_ERROR(Answer(right, gPointer.Columns.End));
  return Answer(bottom, gPointer.Rows.End);
}

Status EFIAPI GetPosition(Self*, int32_t* x, int32_t* y, int32_t* z) {
  const RaisedTpl lock = Lock();
  const PointerSample& sample = gPointer.Queue.Current();
  RETURN_IF_ERROR(Answer(x, sample.X));
  RETURN_IF_ERROR(Answer(y, sample.Y));
  return Answer(z, sample.Z);
}

Status EFIAPI GetButtonCode(Self*, PointerButtonCode* code) {
  const RaisedTpl lock = Lock();
  return Answer(code, gPointer.Queue.Current().Button);
}

Status EFIAPI Start(Self*) { return ChangeSetting(gPointer.Started, true); }
Status EFIAPI Stop(Self*) { return ChangeSetting(gPointer.Started, false); }

Status EFIAPI EnableDevices(Self*, uint32_t kinds) {
  if ((kinds & ~kAllPointerDevices) != 0) return Status::InvalidParameter;
  return ChangeSetting(gPointer.EnabledKinds, kinds);
}

Status EFIAPI DisableDevices(Self* self) { return EnableDevices(self, 0); }

Status EFIAPI GetEnabledDevices(Self*, uint32_t* kinds) {
  return Answer(kinds, gPointer.EnabledKinds);
}

Status EFIAPI GetPresentDevices(Self*, uint32_t* kinds) {
  const UsbPointerCounts counts = CountUsbPointers();
  return Answer(kinds, (counts.Relative > 0 ? kRelativePointerDevices : 0) |
                           (counts.Absolute > 0 ? kAbsolutePointerDevices : 0));
}

Status EFIAPI GetDeviceCount(Self*, uint32_t* count) {
  const UsbPointerCounts counts = CountUsbPointers();
  return Answer(count, counts.Relative + counts.Absolute);
}

Status EFIAPI SetSpeed(Self*, uint32_t speed) {
  if (speed == 0 || speed > UINT16_MAX) return Status::InvalidParameter;
  gPointer.Speed = speed;
  return Status::Success;
}

Status EFIAPI GetSpeed(Self*, uint32_t* speed) { return Answer(speed, gPointer.Speed); }

Status EFIAPI SetMode(Self*, PointerMode mode) {
  if (mode > PointerMode::PositionAndButtons) return Status::InvalidParameter;
  return ChangeSetting(gPointer.Mode, mode);
}

Status EFIAPI GetMode(Self*, PointerMode* mode) { return Answer(mode, gPointer.Mode); }

bool EFIAPI IsBusy(const void*) {
  const RaisedTpl lock = Lock();
  return gPointer.LastPollHadInput || gPointer.Queue.HasWaiting() ||
         gPointer.Queue.Current().Button != PointerButtonCode::None;
}

Status EFIAPI Service(Self*) {
  RecoverUsbPointers();
  return Status::Success;
}

PointerInputProtocol gProtocol = {
    .Reset = Reset,
    .Poll = Poll,
    .SetRange = SetRange,
    .Start = Start,
    .Stop = Stop,
    .GetRange = GetRange,
    .GetPosition = GetPosition,
    .SetPosition = SetPosition,
    .EnableDevices = EnableDevices,
    .GetButtonCode = GetButtonCode,
    .GetEnabledDevices = GetEnabledDevices,
    .GetPresentDevices = GetPresentDevices,
    .DisableDevices = DisableDevices,
    .SetSpeed = SetSpeed,
    .GetSpeed = GetSpeed,
    .GetMode = GetMode,
    .SetMode = SetMode,
    .Flush = Flush,
    .GetDeviceCount = GetDeviceCount,
    .IsBusy = IsBusy,
    .Service = Service,
};

}  // namespace

Status InstallPointerInput(efi::Handle image) {
  RETURN_IF_ERROR(StartUsbPointerDriver(image, OnReport, [] { IgnoreStatus(Flush(nullptr)); }));
  return InstallOnNewHandle(gProtocol);
}

}  // namespace qorv::board
