#include "engine/boot/boot_order.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/option_family.h"
#include "engine/boot/order_places.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/upcalls.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/load_option.h"

namespace qorv {
namespace {

bool IsSwitchedOff(const BootOptionEntry& option) {
  return !option.IsActive() && !option.IsHidden();
}

bool IsHiddenOption(const OptionFamily& family, uint16_t number) {
  const BootOptionEntry* option = family.Find(number);
  return option != nullptr && option->IsHidden();
}

void AppendOnce(std::vector<uint16_t>& order, uint16_t number) {
  if (!IsInOrder(order, number)) order.push_back(number);
}

void StoreCanonicalOrder(const OptionFamily& family) {
  std::vector<uint16_t> order;
  for (const uint16_t number : ParseOrder(family.Order.Value())) {
    const BootOptionEntry* option = family.Find(number);
    if (option != nullptr && option->IsActive()) AppendOnce(order, number);
  }
  for (const BootOptionEntry& option : family.Options) {
    if (option.IsActive()) AppendOnce(order, option.Number);
  }
  for (const BootOptionEntry& option : family.Options) AppendOnce(order, option.Number);
  MoveHiddenOptionsLast(family, order);
  IgnoreStatus(family.Order.Update(BytesOfRange(order), efi::kStoredRuntime));
}

// An order that has just been deleted must not live on in the cache.
void ReloadCachedOrder(VariableId order) {
  if (EnsureVariableCache()) VariableCache[order] = GetSetupVariable(order);
}

template <typename Layout>
void PublishCount(size_t count) {
  IgnoreStatus(Variable{Layout::kName, Layout::kGuid}.WriteAs(static_cast<uint16_t>(count),
                                                              efi::kVolatileBoot));
}

void PublishBootCounts() {
  PublishCount<BootManagerLayout>(gBootOptions.size());
  PublishCount<BootNowCountLayout>(CountBootMenuItems());
}

Buffer MoveOrderItem(const OptionFamily& family, uint32_t offset, uint16_t value) {
  std::vector<uint16_t> order = family.CachedOrder();
  order.resize(family.Options.size(), family.Placeholder);
  const size_t place = offset / sizeof(uint16_t);
  if (place >= order.size()) return {};
  if (value == family.Placeholder && order[place] != value) {
    // Hidden options would move up into the places that the user sees. Saving lists them again.
    std::ranges::replace_if(
        std::span(order).subspan(place + 1),
        [&](uint16_t number) { return IsHiddenOption(family, number); }, value);
    MoveEntriesLast(std::span(order).subspan(place + 1),
                    [&](uint16_t number) { return number == value; });
  }
  ChooseOrderPlace(order, place, value, family.Placeholder);
  return Buffer::Copy(BytesOfRange(order));
}

void MarkSwitchedOffOptions(const OptionFamily& family, VariableCacheTable& cache) {
  std::vector<uint16_t> order = ParseOrder(cache.Bytes(family.OrderIndex));
  if (order.empty()) return;
  for (uint16_t& number : order) {
    const BootOptionEntry* option = family.Find(number);
    if (option != nullptr && IsSwitchedOff(*option)) number = family.Placeholder;
  }
  CopyBytes(cache[family.OrderIndex], BytesOfRange(order));
}

// An option whose variable has gone meanwhile has nothing to be stored in.
Status StoreAttributes(const BootOptionEntry& option) {
  Buffer value;
  const Status status = option.Stored().Read(value);
  if (Failed(status)) return status == Status::NotFound ? Status::Success : status;
  CopyBytes(value, BytesOf(option.Attributes));
  return option.Stored().Update(value, efi::kStoredRuntime);
}

void SetActive(BootOptionEntry& option, bool active) {
  option.Attributes =
      (option.Attributes & ~efi::kLoadOptionActive) | (active ? efi::kLoadOptionActive : 0);
}

Status StoreActiveBits(OptionFamily& family, std::span<const uint16_t> cachedOrder) {
  Status result = Status::Success;
  for (BootOptionEntry& option : family.Options) {
    if (!option.IsHidden()) SetActive(option, IsInOrder(cachedOrder, option.Number));
    KeepFirstFailure(result, StoreAttributes(option));
  }
  // A deleted option keeps its variable, and an active one would be listed again by the next POST.
  std::erase_if(family.Deleted, [&](DeletedOption deleted) {
    SetActive(deleted.Option, false);
    const Status status = StoreAttributes(deleted.Option);
    KeepFirstFailure(result, status);
    return Succeeded(status);
  });
  return result;
}

// Every option of the table exactly once: the placeholders turn into the switched-off options.
std::vector<uint16_t> ResolveOrder(const OptionFamily& family,
                                   std::span<const uint16_t> cachedOrder) {
  std::vector<uint16_t> order;
  auto next = family.Options.begin();
  for (const uint16_t number : cachedOrder) {
    if (family.Find(number) != nullptr) {
      AppendOnce(order, number);
    } else if (number == family.Placeholder) {
      next = std::find_if(next, family.Options.end(), IsSwitchedOff);
      if (next != family.Options.end()) order.push_back(next++->Number);
    }
  }
  for (const BootOptionEntry& option : family.Options) AppendOnce(order, option.Number);
  return order;
}

Status SaveOrder(OptionFamily& family, const Guid* changeNotification) {
  // Without a table, as before POST has listed the options, the stored order is all there is.
  if (family.Options.empty() && family.Deleted.empty()) return Status::Success;
  const std::vector<uint16_t> cached = ParseOrder(VariableCache.Bytes(family.OrderIndex));
  // An order that could not be read is no wish to switch every option off.
  if (cached.empty() && family.Deleted.empty()) return Status::Success;
  Status result = StoreActiveBits(family, cached);
  const std::vector<uint16_t> order = ResolveOrder(family, cached);
  if (changeNotification != nullptr && order != ParseOrder(family.Order.Value()))
    SignalProtocolGuid(*changeNotification);
  KeepFirstFailure(result, family.Order.Update(BytesOfRange(order), efi::kStoredRuntime));
  return result;
}

}  // namespace

std::vector<uint16_t> StoredBootOrder() { return ParseOrder(kBootOrderVariable.Value()); }

void MoveHiddenOptionsLast(const OptionFamily& family, std::span<uint16_t> order) {
  MoveEntriesLast(order, [&](uint16_t number) { return IsHiddenOption(family, number); });
}

void RebuildBootOrder() {
  StoreCanonicalOrder(gBootFamily);
  BuildLegacyBootOptions();
  ReloadCachedOrder(VariableIndex::BootOrder);
  ReloadCachedOrder(VariableIndex::LegacyDevOrder);
  PublishBootCounts();
}

void RebuildDriverOrder() {
  StoreCanonicalOrder(gDriverFamily);
  ReloadCachedOrder(VariableIndex::DriverOrder);
  PublishCount<DriverManagerLayout>(gDriverOptions.size());
}

Buffer MoveBootOrderItem(uint32_t offset, uint16_t value) {
  return MoveOrderItem(gBootFamily, offset, value);
}

Buffer MoveDriverOrderItem(uint32_t offset, uint16_t value) {
  return MoveOrderItem(gDriverFamily, offset, value);
}

void MarkDisabledOrderPlaces(VariableCacheTable& cache) {
  MarkSwitchedOffOptions(gBootFamily, cache);
  MarkSwitchedOffOptions(gDriverFamily, cache);
  MarkDisabledLegacyDevices(cache[VariableIndex::LegacyDevOrder]);
}

void ReplaceCachedOrder(VariableId variable, ByteSpan order) {
  const OptionFamily& family = variable == gBootFamily.OrderIndex ? gBootFamily : gDriverFamily;
  std::vector<uint16_t> numbers = ParseOrder(order);
  std::erase_if(numbers, [&](uint16_t number) { return family.Find(number) == nullptr; });
  if (numbers.empty()) return;
  // A place beyond the order's end would read as option 0000.
  if (numbers.size() < family.Options.size())
    numbers.resize(family.Options.size(), family.Placeholder);
  MoveHiddenOptionsLast(family, numbers);
  if (Buffer copy = Buffer::Copy(BytesOfRange(numbers))) VariableCache[variable] = std::move(copy);
}

Status StoreBootOrder(std::span<const uint16_t> order) {
  RETURN_IF_ERROR(kBootOrderVariable.Update(BytesOfRange(order), efi::kStoredRuntime));
  SignalProtocolGuid(NOTIFY_BOOT_ORDER_CHANGED);
  FreeNvramVariableCopy();
  ReloadCachedOrder(VariableIndex::BootOrder);
  MarkSwitchedOffOptions(gBootFamily, VariableCache);
  return Status::Success;
}

Status SaveBootOrder() {
  PublishBootCounts();
  return SaveOrder(gBootFamily, &NOTIFY_BOOT_ORDER_CHANGED);
}

Status SaveDriverOrder() {
  PublishCount<DriverManagerLayout>(gDriverOptions.size());
  return SaveOrder(gDriverFamily, nullptr);
}

}  // namespace qorv
