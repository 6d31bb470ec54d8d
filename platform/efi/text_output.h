#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// In a text, these say how many cells the following characters take.
inline constexpr char16_t kNarrowChar = 0xFFF0;
inline constexpr char16_t kWideChar = 0xFFF1;

struct TextMode {
  int32_t MaxMode;
  int32_t Mode;
  int32_t Attribute;
  int32_t CursorColumn;
  int32_t CursorRow;
  bool CursorVisible;
};

struct SimpleTextOutputProtocol {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = SimpleTextOutputProtocol;

  Status(EFIAPI* Reset)(Self* self, bool verify);
  Status(EFIAPI* OutputString)(Self* self, const char16_t* text);
  Status(EFIAPI* TestString)(Self* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(Self* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(Self* self, size_t mode);
  Status(EFIAPI* SetAttribute)(Self* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(Self* self);
  Status(EFIAPI* SetCursorPosition)(Self* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(Self* self, bool visible);
  TextMode* Mode;
};

}  // namespace qorv::efi
