#include "engine/boot/legacy_order.h"

#include "engine/boot/order_places.h"
#include "engine/variables/upcalls.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/load_option.h"

namespace qorv {
namespace {

void OverwritePlaces(MutableByteSpan order, size_t groupOffset, const LegacyDevOrderRecord& group) {
  CopyBytes(order.subspan(groupOffset + LegacyDevOrderRecord::kHeaderSize),
            BytesOfRange(group.Places));
}

struct SelectedPlace {
  LegacyDevOrderRecord Group;
  size_t Index;
};

std::optional<SelectedPlace> FindSelectedPlace(uint32_t offset) {
  const auto group =
      gCurrentBootOption != nullptr ? CachedLegacyGroup(*gCurrentBootOption) : std::nullopt;
  if (!group) return std::nullopt;
  const size_t first = gCurrentBootOption->LegacyGroupOffset + LegacyDevOrderRecord::kHeaderSize;
  const size_t index = (offset - first) / sizeof(uint16_t);
  if (offset < first || index >= group->Places.size()) return std::nullopt;
  return SelectedPlace{*group, index};
}

}  // namespace

void LegacyDevOrderRecord::AppendTo(ByteWriter& out) const {
  out.Le32(DeviceType)
      .Le16(static_cast<uint16_t>(Size() - sizeof(DeviceType)))
      .Bytes(BytesOfRange(Places));
}

std::optional<LegacyDevOrderRecord> ParseLegacyGroup(ByteSpan order, size_t offset) {
  ByteReader in(order);
  in.Seek(offset);
  const uint32_t type = in.Le32();
  const uint16_t length = in.Le16();
  if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
  const ByteSpan places = in.Bytes(length - sizeof(length));
  if (!in.Ok()) return std::nullopt;
  return LegacyDevOrderRecord{type, ParseOrder(places)};
}

LegacyDevOrder ParseLegacyDevOrder(ByteSpan order) {
  LegacyDevOrder parsed{};
  size_t offset = 0;
  while (auto group = ParseLegacyGroup(order, offset)) {
    offset += group->Size();
    parsed.Groups.push_back(std::move(*group));
  }
  parsed.Intact = offset == order.size();
  return parsed;
}

std::optional<LegacyDevOrderRecord> CachedLegacyGroup(const BootOptionEntry& option) {
  if (option.LegacyDevices.empty() || !EnsureVariableCache()) return std::nullopt;
  return ParseLegacyGroup(VariableCache.Bytes(VariableIndex::LegacyDevOrder),
                          option.LegacyGroupOffset);
}

std::optional<LegacyDevOrderRecord> StoredLegacyGroup(const BootOptionEntry& option) {
  return ParseLegacyGroup(kLegacyDevOrderVariable.Value(), option.LegacyGroupOffset);
}

void MarkDisabledLegacyDevices(MutableByteSpan order) {
  size_t offset = 0;
  for (LegacyDevOrderRecord& group : ParseLegacyDevOrder(order).Groups) {
    std::ranges::replace_if(group.Places, IsPlaceDisabled, gUnusedBootOptionNumber);
    OverwritePlaces(order, offset, group);
    offset += group.Size();
  }
}

bool IsLegacyGroupBootable(const BootOptionEntry& option) {
  const auto group = StoredLegacyGroup(option);
  return group && !group->Places.empty() && !IsPlaceDisabled(group->Places.front());
}

std::optional<std::u16string> GetLegacyGroupFirstDeviceName(const BootOptionEntry& option) {
  const auto group = CachedLegacyGroup(option);
  if (!group || group->Places.empty()) return std::nullopt;
  const uint16_t first = group->Places.front();
  if (first == gUnusedBootOptionNumber) return u"Disabled in BBS Order";
  const auto device = std::ranges::find(option.LegacyDevices, first, &LegacyDevice::BbsIndex);
  return device != option.LegacyDevices.end() ? device->Name : option.Description;
}

Buffer SetLegacyDevOrderValue(uint32_t offset, uint16_t value) {
  auto place = FindSelectedPlace(offset);
  Buffer order = GetVariableCacheEntry(VariableIndex::LegacyDevOrder);
  if (!place || !order) return {};
  ChooseOrderPlace(place->Group.Places, place->Index, value, gUnusedBootOptionNumber);
  OverwritePlaces(order, gCurrentBootOption->LegacyGroupOffset, place->Group);
  return order;
}

uint16_t StepLegacyDevOrderValue(uint32_t offset, OrderStep step) {
  const auto place = FindSelectedPlace(offset);
  return place ? StepOrderPlace(place->Group.Places, place->Index, step, gUnusedBootOptionNumber)
               : gUnusedBootOptionNumber;
}

}  // namespace qorv
