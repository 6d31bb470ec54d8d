#include "engine/boot/delete_options.h"

#include <algorithm>
#include <ranges>

#include "engine/boot/boot_menu.h"
#include "engine/boot/option_family.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/handles.h"
#include "platform/protocols/post_manager.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

// gCurrentBootOption points into the table, whose entries move when one comes or goes.
auto KeepBootOptionSelected() {
  const auto number =
      gCurrentBootOption != nullptr ? std::optional(gCurrentBootOption->Number) : std::nullopt;
  return ScopeExit([number] { gCurrentBootOption = number ? FindBootOption(*number) : nullptr; });
}

bool RemoveOption(OptionFamily& family, uint16_t number) {
  const auto option = std::ranges::find(family.Options, number, &BootOptionEntry::Number);
  std::vector<uint16_t> order = family.CachedOrder();
  if (option == family.Options.end() || option->IsLegacy() || order.empty()) return false;

  std::erase(order, number);
  MoveHiddenOptionsLast(family, order);
  // A disabled option is not named in the order: one placeholder goes in its stead.
  const auto placeholder = std::ranges::find(order, family.Placeholder);
  if (order.size() >= family.Options.size() && placeholder != order.end()) order.erase(placeholder);
  Buffer shortened = Buffer::Copy(BytesOfRange(order));
  if (!shortened && !order.empty()) return false;
  VariableCache[family.OrderIndex] = std::move(shortened);

  const auto selection = KeepBootOptionSelected();
  family.Deleted.push_back(
      {static_cast<size_t>(option - family.Options.begin()), std::move(*option)});
  family.Options.erase(option);
  return true;
}

bool SetCachedCount(VariableIndex variable, size_t count) {
  return Succeeded(SetVariableBytes(variable, 0, BytesOf(static_cast<uint16_t>(count))));
}

// Through the protocol, so that the box is the graphical one while that setup runs.
void Confirm(const PostManagerProtocol& postManager, const char16_t* message) {
  uint8_t choice = 0;
  IgnoreStatus(postManager.OpenPostMessageBox(u"SUCCESS", message, MessageBoxType::Ok, &choice));
}

}  // namespace

void DeleteBootOption(uint16_t number) {
  const auto* postManager = LocateProtocol<PostManagerProtocol>();
  if (postManager != nullptr && RemoveOption(gBootFamily, number) &&
      SetCachedCount(VariableIndex::BootManager, gBootOptions.size()) &&
      SetCachedCount(VariableIndex::BootNowCount, CountBootMenuItems())) {
    Confirm(*postManager, u"Boot Option Deleted Successfully");
  }
}

void DeleteDriverOption(uint16_t number) {
  const auto* postManager = LocateProtocol<PostManagerProtocol>();
  if (postManager != nullptr && RemoveOption(gDriverFamily, number) &&
      SetCachedCount(VariableIndex::DriverManager, gDriverOptions.size())) {
    Confirm(*postManager, u"Driver Deleted Successfully");
  }
}

void RestoreDeletedOptions() {
  const auto selection = KeepBootOptionSelected();
  for (OptionFamily* family : {&gBootFamily, &gDriverFamily}) {
    for (DeletedOption& deleted : family->Deleted | std::views::reverse) {
      const size_t index = std::min(deleted.TableIndex, family->Options.size());
      family->Options.insert(family->Options.begin() + static_cast<ptrdiff_t>(index),
                             std::move(deleted.Option));
    }
    family->Deleted.clear();
  }
}

}  // namespace qorv
