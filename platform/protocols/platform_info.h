#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/guid.h"

namespace qorv {

// A block of the platform's data: this header, then entries of different sizes.
struct [[gnu::packed]] PlatformInfoProtocol {
  static constexpr Guid kGuid = "6725E645-4A7F-9969-82EC-D18721DE5A57"_guid;

  uint16_t Type;
  uint16_t TotalSize;
  uint8_t Reserved0[26];
  uint16_t EntryCount;
  uint32_t Reserved1;
};
static_assert(sizeof(PlatformInfoProtocol) == 36 &&
              offsetof(PlatformInfoProtocol, EntryCount) == 30);

struct PlatformInfoEntry {
  uint16_t Type;
  uint16_t Size;
  uint32_t Reserved;
  Guid Name;
};
static_assert(sizeof(PlatformInfoEntry) == 24);

// What the management engine's own setup (MEBX) is to do in this boot.
struct [[gnu::packed]] MebxInfoEntry {
  static constexpr Guid kName = "3F12AB6B-B04D-4824-BFB6-3EE75D020B84"_guid;
  static constexpr uint32_t kMenuRequested = 1 << 11;

  uint8_t Header[sizeof(PlatformInfoEntry)];
  uint32_t Reserved;
  uint32_t Flags;
};
static_assert(offsetof(MebxInfoEntry, Flags) == 28);

}  // namespace qorv
