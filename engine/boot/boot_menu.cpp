#include "engine/boot/boot_menu.h"

#include "engine/boot/launch.h"
#include "engine/boot/legacy_order.h"
#include "engine/boot/option_family.h"
#include "engine/post/post_state.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_console.h"
#include "engine/startup/enter_setup.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"

namespace qorv {

std::vector<BootMenuListItem> gBootMenuItems;
uint16_t gBootMenuSelection = 0;

namespace {

size_t ItemCountOf(const BootOptionEntry& option) {
  return option.IsLegacy() ? option.LegacyDevices.size() : 1;
}

// In boot order, the options that the cached order does not name come after those that it does.
std::vector<uint16_t> OptionsInOrder(ItemOrder order) {
  std::vector<uint16_t> numbers;
  if (order == ItemOrder::BootOrder) {
    numbers = gBootFamily.CachedOrder();
    if (numbers.empty()) return {};
    std::erase(numbers, gUnusedBootOptionNumber);
  }
  for (const BootOptionEntry& option : gBootOptions) {
    if (!IsInOrder(numbers, option.Number)) numbers.push_back(option.Number);
  }
  return numbers;
}

}  // namespace

uint16_t CountBootMenuItems() {
  size_t count = 0;
  for (const BootOptionEntry& option : gBootOptions) count += ItemCountOf(option);
  return static_cast<uint16_t>(count);
}

std::optional<BootMenuTarget> FindBootMenuItem(size_t item, ItemOrder order) {
  for (const uint16_t number : OptionsInOrder(order)) {
    const BootOptionEntry* option = FindBootOption(number);
    if (option == nullptr) break;
    if (item < ItemCountOf(*option)) return BootMenuTarget{option, item};
    item -= ItemCountOf(*option);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetBootOptionName(size_t item, ItemOrder order) {
  const auto target = FindBootMenuItem(item, order);
  if (!target || target->Option->IsHidden()) return std::nullopt;
  const BootOptionEntry& option = *target->Option;
  return option.IsLegacy() ? option.LegacyDevices[target->Device].Name : option.Description;
}

std::u16string GetBootOptionDisplayName(const BootOptionEntry& option) {
  return GetLegacyGroupFirstDeviceName(option).value_or(option.Description);
}

bool IsBootOptionDisabled(const BootOptionEntry& option, DisabledBy rule) {
  return rule == DisabledBy::Attribute ? !option.IsActive()
                                       : !IsInOrder(gBootFamily.CachedOrder(), option.Number);
}

bool IsLegacyDeviceDisabled(const BootOptionEntry& option, size_t device, DisabledBy rule) {
  const auto group = CachedLegacyGroup(option);
  if (IsBootOptionDisabled(option, rule) || !group || device >= option.LegacyDevices.size())
    return true;
  if (rule == DisabledBy::CachedOrder)
    return !IsInOrder(group->Places, option.LegacyDevices[device].BbsIndex);
  return device >= group->Places.size() || IsPlaceDisabled(group->Places[device]);
}

bool IsBootMenuItemDisabled(size_t item, ItemOrder order, DisabledBy rule) {
  if (order == ItemOrder::BootOrder && gBootFamily.CachedOrder().empty()) return true;
  const auto target = FindBootMenuItem(item, order);
  if (!target) return false;
  const BootOptionEntry& option = *target->Option;
  return option.IsLegacy() ? IsLegacyDeviceDisabled(option, target->Device, rule)
                           : IsBootOptionDisabled(option, rule);
}

Status PrepareBootMenu() {
  ProcessEnterSetupOnce();
  const uint16_t count = CountBootMenuItems();
  IgnoreStatus(Variable{BootNowCountLayout::kName, BootNowCountLayout::kGuid}.WriteAs(
      count, efi::kVolatileBoot));
  RETURN_IF_ERROR(BuildVariableCache(&StdDefaultsCache));
  SetTextGeometry({ScreenBuffer::kColumns, ScreenBuffer::kRows});
  gBootMenuItems.clear();
  for (uint32_t item = 0; item < count; ++item)
    gBootMenuItems.push_back({GetBootOptionName(item, ItemOrder::TableOrder), item});
  return Status::Success;
}

void BootSelectedMenuItem() {
  if (gEnterSetupRequest || Succeeded(BootMenuItem(gBootMenuSelection))) return;
  for (size_t item = 0; item < gBootMenuItems.size(); ++item) {
    if (item != gBootMenuSelection && Succeeded(BootMenuItem(item))) return;
  }
}

}  // namespace qorv
