// The board's pointing devices, merged into one pointer in screen pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/efi/types.h"

namespace qorv {

// One button is reported at a time. A notch of the wheel is reported for one poll.
enum class PointerButtonCode : uint32_t {
  None = 0,
  Secondary = 1,
  Third = 4,
  Primary = 6,
  WheelUp = 7,
  WheelDown = 10,
};

enum class PointerMode : uint32_t { Ignored = 0, PositionOnly = 1, PositionAndButtons = 2 };

// Kinds of device, as bits.
inline constexpr uint32_t kRelativePointerDevices = 1;
inline constexpr uint32_t kAbsolutePointerDevices = 2;
inline constexpr uint32_t kAllPointerDevices = kRelativePointerDevices | kAbsolutePointerDevices;

// Input counts while the pointer is started, its kind of device is enabled and the mode takes it.
struct PointerInputProtocol {
  static constexpr Guid kGuid = {
      0xC7A7030C, 0xC3D8, 0x45EE, {0xBE, 0xD9, 0x5D, 0x9E, 0x76, 0x76, 0x29, 0x53}};
  using Self = PointerInputProtocol;

  // Back to the state at installation: started, no device enabled.
  Status(EFIAPI* Reset)(Self* self);
  // Makes the oldest waiting input the one that GetPosition and GetButtonCode report.
  Status(EFIAPI* Poll)(Self* self);
  // The right and bottom edges are outside the range. A new range centres the pointer.
  Status(EFIAPI* SetRange)(Self* self, int32_t left, int32_t top, int32_t right, int32_t bottom);
  Status(EFIAPI* Start)(Self* self);
  Status(EFIAPI* Stop)(Self* self);
  Status(EFIAPI* GetRange)(Self* self, int32_t* left, int32_t* top, int32_t* right,
                           int32_t* bottom);
  // `z` is the sum of the wheel's notches.
  Status(EFIAPI* GetPosition)(Self* self, int32_t* x, int32_t* y, int32_t* z);
  Status(EFIAPI* SetPosition)(Self* self, int32_t x, int32_t y);
  Status(EFIAPI* EnableDevices)(Self* self, uint32_t kinds);
  Status(EFIAPI* GetButtonCode)(Self* self, PointerButtonCode* code);
  Status(EFIAPI* GetEnabledDevices)(Self* self, uint32_t* kinds);
  Status(EFIAPI* GetPresentDevices)(Self* self, uint32_t* kinds);
  Status(EFIAPI* DisableDevices)(Self* self);
  // Pixels for each count of a relative device, at least 1.
  Status(EFIAPI* SetSpeed)(Self* self, uint32_t speed);
  Status(EFIAPI* GetSpeed)(Self* self, uint32_t* speed);
  Status(EFIAPI* GetMode)(Self* self, PointerMode* mode);
  Status(EFIAPI* SetMode)(Self* self, PointerMode mode);
  // Drops the waiting input and releases the buttons.
  Status(EFIAPI* Flush)(Self* self);
  Status(EFIAPI* GetDeviceCount)(Self* self, uint32_t* count);
  // True while the user moves the pointer or holds a button: slow work should wait.
  bool(EFIAPI* IsBusy)(const void* caller);
  // Called once in every pass of the main loop, for work that cannot be done in a notification.
  Status(EFIAPI* Service)(Self* self);
};

static_assert(offsetof(PointerInputProtocol, Poll) == 8 &&
              offsetof(PointerInputProtocol, SetRange) == 16 &&
              offsetof(PointerInputProtocol, Start) == 24 &&
              offsetof(PointerInputProtocol, Stop) == 32 &&
              offsetof(PointerInputProtocol, GetPosition) == 48 &&
              offsetof(PointerInputProtocol, EnableDevices) == 64 &&
              offsetof(PointerInputProtocol, GetButtonCode) == 72 &&
              offsetof(PointerInputProtocol, DisableDevices) == 96 &&
              offsetof(PointerInputProtocol, SetMode) == 128 &&
              offsetof(PointerInputProtocol, IsBusy) == 152 &&
              offsetof(PointerInputProtocol, Service) == 160);

}  // namespace qorv
