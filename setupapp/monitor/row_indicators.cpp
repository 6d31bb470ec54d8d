// Live readings beside the tuning questions. A board that has them marks its questions here.
#include <algorithm>
#include <span>

#include "platform/format.h"
#include "platform/handles.h"
#include "platform/protocols/memory_info.h"
#include "setupapp/monitor/monitor_tables.h"
#include "setupapp/monitor/system_info.h"

namespace qorv {
namespace {

// The first two levels double as indexes into gChannelInUse.
enum IndicatorLevel : uint8_t { kFirstChannel = 0, kSecondChannel = 1, kShort = 4, kVoltage = 255 };

constexpr size_t kSlotsPerChannel = 2;

// Filled by CheckRowIndicator and read by BuildRowIndicatorText, so the check has to run first for
// the texts to be current.
bool gChannelInUse[2];

void FindChannelsInUse() {
  std::ranges::fill(gChannelInUse, false);
  const auto* memory = LocateProtocol<MemoryInfoProtocol>();
  for (size_t slot = 0; memory && slot < std::size(memory->SlotStates); ++slot) {
    // Slots 0 and 1 belong to the first channel, 2 and 3 to the second. One occupied slot is
    // enough to mark its channel.
    gChannelInUse[slot / kSlotsPerChannel] |=
        memory->SlotStates[slot] == MemoryInfoProtocol::kSlotInUse;
  }
}

}  // namespace

// No question has readings here, so `level` is left unset.
bool CheckRowIndicator(uint16_t /*prompt*/, uint8_t& /*level*/) {
  FindChannelsInUse();
  return false;
}

std::u16string BuildRowIndicatorText(uint16_t /*prompt*/, uint8_t level) {
  switch (level) {
    case kFirstChannel:
    case kSecondChannel: return gChannelInUse[level] ? Format(u"%5d", 0) : u"";
    case kShort: return Format(u"%3d", 0);
    case kVoltage: return u"0.000V";
    default: return {};
  }
}

}  // namespace qorv
