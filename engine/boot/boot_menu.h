// Boot-menu items: one for each UEFI option, and one for each device of a legacy option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/boot/boot_options.h"

namespace qorv {

// How items are numbered. BootMenuItem takes the numbers of TableOrder.
enum class ItemOrder { TableOrder, BootOrder };

// What makes an option disabled: its active bit, or its absence from the order being edited.
enum class DisabledBy { Attribute, CachedOrder };

struct BootMenuListItem {
  std::optional<std::u16string> Name;  // none for a hidden option
  uint32_t Item;
};

extern std::vector<BootMenuListItem> gBootMenuItems;
extern uint16_t gBootMenuSelection;

// Checks the setup password, reloads the variable cache and fills gBootMenuItems, in table order.
Status PrepareBootMenu();

// Hidden options count too.
uint16_t CountBootMenuItems();

struct BootMenuTarget {
  const BootOptionEntry* Option;
  size_t Device;  // within a legacy option's group
};
std::optional<BootMenuTarget> FindBootMenuItem(size_t item, ItemOrder order);

// None for a hidden option and beyond the last item.
std::optional<std::u16string> GetBootOptionName(size_t item, ItemOrder order);

// False beyond the last item.
bool IsBootMenuItemDisabled(size_t item, ItemOrder order, DisabledBy rule);
bool IsBootOptionDisabled(const BootOptionEntry& option, DisabledBy rule);
bool IsLegacyDeviceDisabled(const BootOptionEntry& option, size_t device, DisabledBy rule);

// The description, or for a legacy option the name of the device that it boots first.
std::u16string GetBootOptionDisplayName(const BootOptionEntry& option);

// Boots gBootMenuSelection and, while that fails, each other item; nothing when setup is asked for.
// The default of HOOK_BOOT_MENU_SELECTION.
void BootSelectedMenuItem();

}  // namespace qorv
