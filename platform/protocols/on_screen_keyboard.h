#pragma once

#include <cstddef>

#include "platform/efi/graphics_output.h"
#include "platform/protocols/pointer_input.h"

namespace qorv {

enum class KeyboardLayout : uint32_t { None = 0, Decimal = 1, Full = 3 };

// The board's on-screen keyboard. It draws through the display that it is given, reads the pointer
// that it is given, and feeds its keys into the console's input.
struct OnScreenKeyboardProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;
  using Self = OnScreenKeyboardProtocol;

  Status(EFIAPI* Start)(Self* self);
  void* Reserved1[2];
  Status(EFIAPI* Show)(Self* self);
  Status(EFIAPI* Hide)(Self* self);
  void* Reserved2[2];
  Status(EFIAPI* SetLayout)(Self* self, KeyboardLayout layout);
  Status(EFIAPI* GetSize)(Self* self, uint32_t* width, uint32_t* height);
  // The screen position of the image's top left corner. `reserved` is 0.
  Status(EFIAPI* SetPosition)(Self* self, uint32_t reserved, uint32_t y, uint32_t x);
  Status(EFIAPI* GetPosition)(Self* self, uint32_t reserved, uint32_t* y, uint32_t* x);
  // Called after every poll of the pointer; with null while that is not over the keys.
  Status(EFIAPI* SetPointer)(Self* self, PointerInputProtocol* pointer);
  uint8_t Visible;
  Status(EFIAPI* Stop)(Self* self);
  Status(EFIAPI* SetDisplay)(Self* self, efi::GraphicsOutputProtocol* display, bool attach);
  void* Reserved3;
  // Fills a pool buffer of width by height 32-bit pixels. The caller frees the buffer that
  // `*pixels` names afterwards.
  Status(EFIAPI* GetBitmap)(Self* self, uint8_t** pixels);
};
static_assert(offsetof(OnScreenKeyboardProtocol, Show) == 24);
static_assert(offsetof(OnScreenKeyboardProtocol, SetLayout) == 56);
static_assert(offsetof(OnScreenKeyboardProtocol, Visible) == 96);
static_assert(offsetof(OnScreenKeyboardProtocol, GetBitmap) == 128);

}  // namespace qorv
