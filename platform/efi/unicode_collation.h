#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct UnicodeCollation2Protocol {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // The older protocol has the same members.
  static constexpr Guid kOlderGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
  using Self = UnicodeCollation2Protocol;

  int64_t(EFIAPI* StriColl)(Self* self, const char16_t* a, const char16_t* b);
  bool(EFIAPI* MetaiMatch)(Self* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(Self* self, char16_t* text);
  void(EFIAPI* StrUpr)(Self* self, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};

}  // namespace qorv::efi
