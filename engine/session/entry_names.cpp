#include "engine/session/entry_names.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/legacy_order.h"
#include "engine/security/drive_security.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/driver_health.h"
#include "forms/dynamic_pages.h"
#include "forms/form_data.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"

namespace qorv {
namespace {

struct [[gnu::packed]] DriverListEntry {
  efi::HiiHandle Handle;
  StringId Prompt;
  StringId Help;
};

struct GroupName {
  uint32_t DeviceType;
  StringId Name;
};

constexpr GroupName kGroupNames[] = {
    {0x01, StringId::FloppyPriorities},  {0x02, StringId::HardDrivePriorities},
    {0x03, StringId::OpticalPriorities}, {0x04, StringId::PcmciaPriorities},
    {0x05, StringId::UsbPriorities},     {0x06, StringId::NetworkPriorities},
    {0x80, StringId::BevPriorities},
};

StringId NameOfGroup(const BootOptionEntry& option) {
  const auto group = CachedLegacyGroup(option);
  for (const auto& [deviceType, name] : kGroupNames) {
    if (group && group->DeviceType == deviceType) return name;
  }
  return StringId::UnknownPriorities;
}

std::optional<std::u16string> LegacyGroupName(size_t index) {
  for (const BootOptionEntry& option : gBootOptions) {
    if (option.IsLegacy() && !option.IsHidden() && index-- == 0)
      return SetupText(NameOfGroup(option));
  }
  return std::nullopt;
}

std::optional<std::u16string> SecureDriveName(size_t index) {
  const StringId name = SaveIdeSecDevVariable(index);
  if (name == kNoString) return std::nullopt;
  return SetupText(name);
}

void NameDriverEntry(ListEntry& link) {
  const auto entry = GetVariableValue<DriverListEntry>(
      VariableIndex::CallbackList, sizeof(uint16_t) + link.Number * sizeof(DriverListEntry));
  if (!entry.Handle) return;
  link.Prompt = HiiText(entry.Handle, entry.Prompt);
  link.Help = HiiText(entry.Handle, entry.Help);
  link.Control->Handle = entry.Handle;
}

bool IsRunTimeFormSet(const SetupPageRecord& page) {
  return page.IsLive() && (page.Flags & PAGE_FLAG_DYNAMIC);
}

void NameFormSet(ListEntry& link) {
  size_t index = link.Number;
  for (const SetupPageRecord* page : gPageList) {
    if (!IsRunTimeFormSet(*page) || index-- != 0) continue;
    const auto texts = GetFormSetTitleHelp(page->Handle);
    link.Prompt = HiiText(page->Handle, texts ? texts->Title : StringId{page->Title});
    link.Help = texts ? HiiText(page->Handle, texts->Help) : u"";
    link.Control->TargetPageId = page->PageId;
    return;
  }
}

}  // namespace

bool SetDynamicQuestionPrompt(ListEntry& link, SpecialListKind list) {
  switch (list) {
    case SpecialListKind::BootOptions:
      link.Prompt = GetBootOptionName(link.Number, ItemOrder::TableOrder);
      break;
    case SpecialListKind::DriverEntries: NameDriverEntry(link); break;
    case SpecialListKind::LegacyDevices: link.Prompt = LegacyGroupName(link.Number); break;
    case SpecialListKind::SecureDrives: link.Prompt = SecureDriveName(link.Number); break;
    case SpecialListKind::FormSets: NameFormSet(link); break;
    case SpecialListKind::HealthDrivers: link.Prompt = BuildDriverHealthLine(link.Number); break;
    case SpecialListKind::HealthControllers:
      if (link.Number >= gDriverHealthList.size()) return false;
      link.Prompt = BuildDriverHealthControllerLine(gDriverHealthList[link.Number]);
      break;
    default: return true;
  }
  return link.Prompt.has_value();
}

void AdoptRunTimeFormSets(uint16_t listPageId) {
  gDynamicFormSetListPageId = listPageId;
  for (SetupPageRecord* page : gPageList) {
    if (IsRunTimeFormSet(*page)) page->ParentPageId = listPageId;
  }
}

}  // namespace qorv
