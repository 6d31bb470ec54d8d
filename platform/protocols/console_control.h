#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// Whether the display is given over to text or to a picture.
enum class ConsoleScreenMode : uint32_t { Text, Graphics };

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;
  using Self = ConsoleControlProtocol;

  // The last two results may be null.
  Status(EFIAPI* GetMode)(Self* self, ConsoleScreenMode* mode, bool* hasGraphics,
                          bool* inputLocked);
  Status(EFIAPI* SetMode)(Self* self, ConsoleScreenMode mode);
  // Blocks all keys until it is called again with the same password.
  Status(EFIAPI* LockStdIn)(Self* self, const char16_t* password);
};

}  // namespace qorv
