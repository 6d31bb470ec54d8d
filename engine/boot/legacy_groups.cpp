#include "engine/boot/legacy_groups.h"

#include "engine/boot/boot_order.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_device_names.h"
#include "engine/boot/option_family.h"
#include "engine/util/signal_guid.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/load_option.h"

namespace qorv {
namespace {

// The device paths of the disabled devices, one after the other.
constexpr Variable kDisabledDevs{u"DisabledDevs", BootManagerLayout::kGuid};

struct OptionGroup {
  BootOptionEntry* Option;
  LegacyDevOrderRecord Record;
};

uint16_t BbsTypeOf(const BootOptionEntry& option) {
  return ByteReader(DevicePathNodes(option.DevicePath).front().Data()).Le16();
}

ByteSpan PathOfDevice(const efi::BbsEntry* device) {
  return device != nullptr && device->DeviceHandle != nullptr ? DevicePathOf(device->DeviceHandle)
                                                              : ByteSpan();
}

// Takes the first group that belongs to the option out of `groups`.
std::optional<LegacyDevOrderRecord> TakeGroupOf(const BootOptionEntry& option,
                                                std::vector<LegacyDevOrderRecord>& groups,
                                                const BbsInfo& bbs) {
  const auto match = std::ranges::find_if(groups, [&](const LegacyDevOrderRecord& group) {
    if (group.Places.empty() || group.DeviceType != BbsTypeOf(option)) return false;
    const efi::BbsEntry* first = bbs.Find(BbsIndexOf(group.Places.front()));
    return BootOptionMatchesVariable(option, group,
                                     first != nullptr ? first->DeviceHandle : nullptr);
  });
  if (match == groups.end()) return std::nullopt;
  LegacyDevOrderRecord group = std::move(*match);
  groups.erase(match);
  return group;
}

std::vector<BootOptionEntry*> LegacyOptionsInBootOrder() {
  std::vector<BootOptionEntry*> options;
  for (const uint16_t number : StoredBootOrder()) {
    BootOptionEntry* option = FindBootOption(number);
    if (option != nullptr && option->IsLegacy() && std::ranges::count(options, option) == 0)
      options.push_back(option);
  }
  return options;
}

// Pairs the legacy options with groups of `order`. None when damage hides one that is looked for.
std::optional<std::vector<OptionGroup>> MatchGroups(ByteSpan order, const BbsInfo& bbs) {
  auto [unclaimed, intact] = ParseLegacyDevOrder(order);
  std::vector<OptionGroup> groups;
  for (BootOptionEntry* option : LegacyOptionsInBootOrder()) {
    auto record = TakeGroupOf(*option, unclaimed, bbs);
    if (!record && !intact) return std::nullopt;
    if (record) groups.push_back({option, std::move(*record)});
  }
  return groups;
}

std::vector<uint8_t> JoinGroups(const std::vector<OptionGroup>& groups) {
  ByteWriter out;
  for (const OptionGroup& group : groups) group.Record.AppendTo(out);
  return out.Take();
}

// Tells each option where JoinGroups puts its group.
void RecordGroupOffsets(const std::vector<OptionGroup>& groups) {
  size_t offset = 0;
  for (const OptionGroup& group : groups) {
    group.Option->LegacyGroupOffset = static_cast<uint32_t>(offset);
    offset += group.Record.Size();
  }
}

// A BBS index means another device once drives come or go, so "disabled" goes by the device's path.
void RefreshDisabledPlaces(LegacyDevOrderRecord& group, const BbsInfo& bbs) {
  const bool isNetwork = group.DeviceType == ToUnderlying(efi::BbsDeviceType::EmbeddedNetwork);
  std::erase_if(group.Places,
                [&](uint16_t place) { return bbs.Find(BbsIndexOf(place)) == nullptr; });
  for (uint16_t& place : group.Places) {
    if (IsPlaceDisabled(place) &&
        (isNetwork || !IsDeviceInDisabledDevs(*bbs.Find(BbsIndexOf(place)))))
      place = BbsIndexOf(place);
  }
  MoveEntriesLast(group.Places, IsPlaceDisabled);
}

void ListDevices(const OptionGroup& group, const BbsInfo& bbs) {
  group.Option->LegacyDevices.clear();
  for (const uint16_t place : group.Record.Places) {
    group.Option->LegacyDevices.push_back(
        {BbsIndexOf(place), NameLegacyDevice(bbs, BbsIndexOf(place))});
  }
}

void DropOptionsWithoutDevices() {
  std::vector<uint16_t> order = StoredBootOrder();
  std::erase_if(order, [](uint16_t number) {
    const BootOptionEntry* option = FindBootOption(number);
    return option == nullptr || (option->IsLegacy() && option->LegacyDevices.empty());
  });
  IgnoreStatus(kBootOrderVariable.Update(BytesOfRange(order), efi::kStoredRuntime));
}

// Returns the number of groups.
size_t RebuildGroups(const BbsInfo& bbs) {
  Buffer stored;
  uint32_t attributes = 0;
  if (Failed(kLegacyDevOrderVariable.Read(stored, &attributes)) || !kBootOrderVariable.Exists())
    return 0;
  auto groups = MatchGroups(stored, bbs);
  if (!groups) return 0;
  for (OptionGroup& group : *groups) {
    RefreshDisabledPlaces(group.Record, bbs);
    ListDevices(group, bbs);
  }
  std::erase_if(*groups, [](const OptionGroup& group) { return group.Record.Places.empty(); });
  RecordGroupOffsets(*groups);
  IgnoreStatus(kLegacyDevOrderVariable.Update(JoinGroups(*groups), attributes));
  DropOptionsWithoutDevices();
  return groups->size();
}

// Each device that the cached group lacks takes a placeholder's place, marked as disabled.
void NameDisabledDevices(OptionGroup& group, const BbsInfo& bbs, ByteWriter& disabledPaths) {
  std::vector<uint16_t>& places = group.Record.Places;
  auto vacant = places.begin();
  for (const LegacyDevice& device : group.Option->LegacyDevices) {
    if (IsInOrder(places, device.BbsIndex)) continue;
    vacant = std::find_if(vacant, places.end(), IsPlaceDisabled);
    if (vacant == places.end()) return;
    *vacant++ = DisabledPlace(device.BbsIndex);
    disabledPaths.Bytes(PathOfDevice(bbs.Find(device.BbsIndex)));
  }
}

// On success the options' offsets refer to the new value.
Status ReplaceCachedGroups(Buffer& cachedOrder, const std::vector<OptionGroup>& groups) {
  Buffer joined = Buffer::Copy(JoinGroups(groups));
  if (!joined) return Status::OutOfResources;
  cachedOrder = std::move(joined);
  RecordGroupOffsets(groups);
  return Status::Success;
}

}  // namespace

bool BootOptionMatchesVariable(const BootOptionEntry& option, const LegacyDevOrderRecord& group,
                               efi::Handle device) {
  const Buffer value = option.Stored().Value();
  const auto stored = ParseLoadOption(value);
  if (!stored) return false;
  // An option can name its device in a second path.
  const ByteSpan named = stored->DevicePaths.subspan(stored->FirstDevicePath().size());
  const ByteSpan actual = device != nullptr ? DevicePathOf(device) : ByteSpan();
  if (named.empty() || actual.empty()) return true;
  if (IsValidDevicePath(named) && SameBytes(DevicePathBytes(AsDevicePath(named)), actual))
    return true;
  return actual.front() == group.DeviceType || actual.front() == BbsTypeOf(option);
}

bool IsDeviceInDisabledDevs(const efi::BbsEntry& device) {
  const ByteSpan path = PathOfDevice(&device);
  if (path.empty()) return true;
  const Buffer list = kDisabledDevs.Value();
  for (ByteSpan rest = list; IsValidDevicePath(rest);) {
    const ByteSpan listed = DevicePathBytes(AsDevicePath(rest));
    if (SameBytes(listed, path)) return true;
    rest = rest.subspan(listed.size());
  }
  return false;
}

void BuildLegacyBootOptions() {
  BbsInfo bbs;
  if (Failed(GetBbsInfo(bbs))) return;
  const auto groupCount = static_cast<uint16_t>(RebuildGroups(bbs));
  IgnoreStatus(Variable{LegacyDevLayout::kName, LegacyDevLayout::kGuid}.WriteAs(
      groupCount, efi::kVolatileBoot));
  IgnoreStatus(Variable{LegacyGroupLayout::kName, LegacyGroupLayout::kGuid}.WriteAs(
      uint16_t{0}, efi::kVolatileBoot));
}

void SyncBootOrderWithLegacyDevOrder(Buffer& cachedOrder, ByteSpan defaultOrder) {
  BbsInfo bbs;
  if (Failed(GetBbsInfo(bbs))) return;
  const auto groups = MatchGroups(defaultOrder, bbs);
  // An option left without a group would point into another's.
  if (!groups || groups->empty() || groups->size() != LegacyOptionsInBootOrder().size()) return;
  if (Failed(ReplaceCachedGroups(cachedOrder, *groups))) return;
  if (!SameBytes(cachedOrder, kLegacyDevOrderVariable.Value()))
    SignalProtocolGuid(NOTIFY_BOOT_ORDER_CHANGED);
  MarkDisabledLegacyDevices(cachedOrder);
}

Status WriteBootOrderVariables(Buffer& cachedOrder) {
  BbsInfo bbs;
  if (Failed(GetBbsInfo(bbs))) return Status::Success;
  std::vector<OptionGroup> groups;
  for (BootOptionEntry* option : LegacyOptionsInBootOrder()) {
    if (option->LegacyDevices.empty()) continue;
    auto record = ParseLegacyGroup(cachedOrder, option->LegacyGroupOffset);
    if (!record) return Status::VolumeCorrupted;
    groups.push_back({option, std::move(*record)});
  }
  if (groups.empty()) return Status::Success;
  RETURN_IF_ERROR(ReplaceCachedGroups(cachedOrder, groups));

  ByteWriter disabledPaths;
  for (OptionGroup& group : groups) NameDisabledDevices(group, bbs, disabledPaths);
  const std::vector<uint8_t> order = JoinGroups(groups);
  Buffer stored;
  uint32_t attributes = 0;
  if (Failed(kLegacyDevOrderVariable.Read(stored, &attributes))) attributes = efi::kStoredRuntime;
  if (!SameBytes(stored, order)) SignalProtocolGuid(NOTIFY_BOOT_ORDER_CHANGED);

  Status result = kLegacyDevOrderVariable.Update(order, attributes);
  KeepFirstFailure(result, kDisabledDevs.Update(disabledPaths.Span(), efi::kStoredBoot));
  return result;
}

}  // namespace qorv
