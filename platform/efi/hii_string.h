#pragma once

#include "platform/efi/types.h"
#include "platform/string_id.h"

namespace qorv::efi {

struct FontInfo;

// Sizes are in bytes, with the terminator.
struct HiiStringProtocol {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = const HiiStringProtocol;

  Status(EFIAPI* NewString)(Self* self, HiiHandle handle, StringId* id, const char* language,
                            const char16_t* languageName, const char16_t* text,
                            const FontInfo* font);
  Status(EFIAPI* GetString)(Self* self, const char* language, HiiHandle handle, StringId id,
                            char16_t* text, size_t* size, FontInfo** font);
  Status(EFIAPI* SetString)(Self* self, HiiHandle handle, StringId id, const char* language,
                            const char16_t* text, const FontInfo* font);
  Status(EFIAPI* GetLanguages)(Self* self, HiiHandle handle, char* languages, size_t* size);
  Status(EFIAPI* GetSecondaryLanguages)(Self* self, HiiHandle handle, const char* primary,
                                        char* languages, size_t* size);
};

}  // namespace qorv::efi
