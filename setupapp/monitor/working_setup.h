#pragma once

#include <optional>

#include "platform/bytes.h"

namespace qorv {

// The working copy of "Setup", as the setup service hands it out. Not to be kept.
class WorkingSetup {
 public:
  // Nothing while setup is not running.
  static std::optional<WorkingSetup> Find();

  // 0 beyond the variable's end.
  uint8_t operator[](size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }

 private:
  explicit WorkingSetup(ByteSpan bytes) : bytes_(bytes) {}

  ByteSpan bytes_;
};

}  // namespace qorv
