#include "engine/boot/boot_options.h"

#include <algorithm>

#include "engine/boot/boot_keys.h"
#include "engine/boot/boot_order.h"
#include "engine/boot/drive_names.h"
#include "engine/boot/option_family.h"
#include "engine/post/post_state.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/device_path.h"
#include "platform/load_option.h"
#include "platform/text.h"

namespace qorv {

std::vector<BootOptionEntry> gBootOptions;
std::vector<BootOptionEntry> gDriverOptions;
uint16_t gUnusedBootOptionNumber = UINT16_MAX;
uint16_t gUnusedDriverOptionNumber = UINT16_MAX;
BootOptionEntry* gCurrentBootOption = nullptr;

OptionFamily gBootFamily{u"Boot", kBootOrderVariable, VariableIndex::BootOrder, gBootOptions,
                         gUnusedBootOptionNumber};
OptionFamily gDriverFamily{u"Driver", kDriverOrderVariable, VariableIndex::DriverOrder,
                           gDriverOptions, gUnusedDriverOptionNumber};

namespace {

void AddOption(OptionFamily& family, uint16_t number, const std::u16string& name) {
  const Buffer value = Variable{name.c_str(), efi::kGlobalVariable}.Value();
  const auto option = ParseLoadOption(value);
  if (!option) return;
  const ByteSpan path = option->FirstDevicePath();
  family.Options.push_back({
      .Number = number,
      .VariableName = name,
      .Attributes = option->Attributes,
      .Description = option->Description,
      .DevicePath = {path.begin(), path.end()},
      .OptionalData = {option->OptionalData.begin(), option->OptionalData.end()},
  });
}

// Names count in either case. Of several spellings of one number, the standard one holds.
bool IsSecondSpelling(const OptionFamily& family, uint16_t number, std::u16string_view name) {
  const std::u16string standard = NumberedName(family.Prefix, number);
  return name != standard && (family.Find(number) != nullptr ||
                              Variable{standard.c_str(), efi::kGlobalVariable}.Exists());
}

void AddEveryOption() {
  for (const ListedVariable& variable : ListVariables()) {
    for (OptionFamily* family : {&gBootFamily, &gDriverFamily}) {
      const auto number = NumberOfVariable(variable, family->Prefix);
      if (number && !IsSecondSpelling(*family, *number, variable.Name))
        AddOption(*family, *number, variable.Name);
    }
    if (NumberOfVariable(variable, kKeyOptionPrefix)) AddBootKeyOption(variable.Name);
  }
}

void AddFirstBootOption() {
  const auto order = ParseOrder(GetVariableData(VariableIndex::BootOrder));
  if (!order.empty())
    AddOption(gBootFamily, order.front(), NumberedName(gBootFamily.Prefix, order.front()));
}

void AppendDiskSize(BootOptionEntry& option) {
  if (const auto size = GetDevicePathDiskSizeText(option.DevicePath)) {
    option.Description = std::u16string(TrimTrailingBlanks(option.Description)) + *size;
  }
}

void ChoosePlaceholder(OptionFamily& family) {
  family.Placeholder = UINT16_MAX;
  while (family.Find(family.Placeholder) != nullptr) --family.Placeholder;
}

}  // namespace

bool BootOptionEntry::IsLegacy() const {
  return DevicePathBeginsWith(DevicePath, efi::DevicePathKind::Bbs);
}

BootOptionEntry* OptionFamily::Find(uint16_t number) const {
  const auto option = std::ranges::find(Options, number, &BootOptionEntry::Number);
  return option != Options.end() ? &*option : nullptr;
}

std::vector<uint16_t> OptionFamily::CachedOrder() const {
  return ParseOrder(GetVariableCacheEntry(OrderIndex));
}

Status EnumerateLoadOptions() {
  gCurrentBootOption = nullptr;
  gBootHotKeys.clear();
  for (OptionFamily* family : {&gBootFamily, &gDriverFamily}) {
    family->Options.clear();
    family->Deleted.clear();
  }

  // A fast boot knows its option already, and must not rewrite the orders from a partial table.
  const bool fastBoot = ReadBootFlow() == BootFlowCondition::FastBoot;
  if (fastBoot) {
    AddFirstBootOption();
  } else {
    AddEveryOption();
  }
  std::ranges::for_each(gBootOptions, AppendDiskSize);
  ChoosePlaceholder(gBootFamily);
  ChoosePlaceholder(gDriverFamily);
  if (!fastBoot) {
    RebuildBootOrder();
    RebuildDriverOrder();
  }
  return Status::Success;
}

BootOptionEntry* FindBootOption(uint16_t number) { return gBootFamily.Find(number); }

BootOptionEntry* FindDriverOption(uint16_t number) { return gDriverFamily.Find(number); }

void SelectLegacyBootOption(size_t n) {
  for (BootOptionEntry& option : gBootOptions) {
    if (option.IsLegacy() && !option.IsHidden() && n-- == 0) {
      gCurrentBootOption = &option;
      return;
    }
  }
}

void PublishLegacyGroupSize() {
  if (gCurrentBootOption == nullptr) return;
  const auto count = static_cast<uint16_t>(gCurrentBootOption->LegacyDevices.size());
  IgnoreStatus(
      SetVariableBytes(VariableIndex::LegacyGroup, LegacyGroupLayout::kCount, BytesOf(count)));
}

}  // namespace qorv
