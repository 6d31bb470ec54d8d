#pragma once

#include <string_view>

#include "platform/efi/types.h"
#include "platform/string_id.h"

namespace qorv {

// An HII string that carries a text to a driver's callback. It is blanked at the end of its scope,
// since it may hold a password, and its id is used again, since HII strings cannot be deleted.
class ScratchString {
 public:
  ScratchString(efi::HiiHandle handle, std::u16string_view text);
  ScratchString(const ScratchString&) = delete;
  ~ScratchString();

  // kInvalidString when the package list took no string.
  StringId Id() const { return id_; }

 private:
  efi::HiiHandle handle_;
  StringId id_;
};

// Part of FreeFormData.
void ForgetScratchStrings();

}  // namespace qorv
