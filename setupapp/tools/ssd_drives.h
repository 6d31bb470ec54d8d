// The solid-state drives on the SATA ports, and the commands that erase one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/protocols/sata_bus.h"

namespace qorv {

struct SsdEraseItem {
  SataDevice* Device;
  std::u16string Model;
  std::optional<uint64_t> Capacity;  // In bytes. A packet device states none.
  bool Supported;                    // These four describe its security feature set.
  bool Enabled;
  bool Locked;
  bool Frozen;
};

enum class SecureEraseResult {
  Success = 0,
  Frozen = 1,
  PasswordNotSet = 2,
  IdentifyFailed = 4,
  EraseFailed = 5,
  PrepareFailed = 6,
  Unsupported = 7,
};

std::vector<SsdEraseItem> BuildSsdList();

// Returns when the drive has finished, with `ssd` brought up to date. A failure may leave the drive
// with kSecureErasePassword set; another attempt then goes on from there.
SecureEraseResult SecureEraseSsd(SsdEraseItem& ssd);

}  // namespace qorv
