// "LegacyDevOrder": for each legacy boot option, the order of the devices in its group.
#pragma once

#include <optional>
#include <vector>

#include "engine/boot/boot_options.h"
#include "engine/boot/order_places.h"
#include "platform/byte_writer.h"
#include "platform/pool.h"

namespace qorv {

// Stored as a 32-bit device type, a 16-bit length that counts itself, and the places.
struct LegacyDevOrderRecord {
  static constexpr size_t kHeaderSize = 6;

  uint32_t DeviceType;
  std::vector<uint16_t> Places;  // BBS indexes; a high byte marks a disabled device

  size_t Size() const { return kHeaderSize + Places.size() * sizeof(uint16_t); }
  void AppendTo(ByteWriter& out) const;
};

constexpr bool IsPlaceDisabled(uint16_t place) { return place > UINT8_MAX; }
constexpr uint16_t BbsIndexOf(uint16_t place) { return place & UINT8_MAX; }
constexpr uint16_t DisabledPlace(uint16_t bbsIndex) {
  constexpr uint16_t kDisabledMark = 0xFF00;
  return bbsIndex | kDisabledMark;
}

// None when the record does not lie inside the value.
std::optional<LegacyDevOrderRecord> ParseLegacyGroup(ByteSpan order, size_t offset);

struct LegacyDevOrder {
  std::vector<LegacyDevOrderRecord> Groups;  // up to the first invalid record
  bool Intact;
};
LegacyDevOrder ParseLegacyDevOrder(ByteSpan order);

// An option's group in the variable cache, where gUnusedBootOptionNumber marks a disabled device.
std::optional<LegacyDevOrderRecord> CachedLegacyGroup(const BootOptionEntry& option);
std::optional<LegacyDevOrderRecord> StoredLegacyGroup(const BootOptionEntry& option);

// Turns a stored value into the cached form.
void MarkDisabledLegacyDevices(MutableByteSpan order);

// Whether POST may try the option: its stored group is valid and starts with an enabled device.
bool IsLegacyGroupBootable(const BootOptionEntry& option);

// None when the option has no valid group.
std::optional<std::u16string> GetLegacyGroupFirstDeviceName(const BootOptionEntry& option);

// The value that, written to the place at byte `offset`, moves its device one step in the selected
// option's group. At either end that is the place's own value.
uint16_t StepLegacyDevOrderValue(uint32_t offset, OrderStep step);

}  // namespace qorv
