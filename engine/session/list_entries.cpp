#include "engine/session/list_entries.h"

#include <algorithm>

#include "engine/boot/boot_menu.h"
#include "engine/boot/order_questions.h"
#include "engine/session/entry_names.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/language_table.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/questions.h"
#include "forms/special_controls.h"
#include "generated/setup_layout.h"
#include "platform/format.h"

namespace qorv {
namespace {

bool IsAnyOf(VariableId variable, std::initializer_list<VariableIndex> candidates) {
  return std::ranges::any_of(candidates, [=](VariableIndex index) { return variable == index; });
}

// A count comes from a variable, and each entry costs a row.
size_t MostEntries(VariableId counter) {
  constexpr size_t kLongestList = 128;
  if (counter == VariableIndex::BootManager) return gBootOptions.size();
  if (counter == VariableIndex::DriverManager) return gDriverOptions.size();
  return counter == VariableIndex::BootNowCount ? CountBootMenuItems() : kLongestList;
}

uint16_t CountEntries(VariableId counter) {
  // The list of languages is one question, whose options are the languages.
  if (counter == VariableIndex::PlatformLangCodes) return 1;
  if (counter == VariableIndex::CallbackList) EnsureVariableCacheEntry(counter);
  return std::min<size_t>(GetVariableValue<uint16_t>(counter), MostEntries(counter));
}

// Hidden options are kept at the end of their order, so the places of the others close up.
bool IsHiddenOption(const SetupControlRecord& control, VariableId counter, size_t index) {
  using enum VariableIndex;
  if (!IsAnyOf(counter, {BootManager, DriverManager}) ||
      IsAnyOf(control.VariableIndex,
              {DeleteBootOption, AddBootOption, AddDriverOption, DeleteDriverOption})) {
    return false;
  }
  const auto& table = counter == DriverManager ? gDriverOptions : gBootOptions;
  return index < table.size() && table[index].IsHidden();
}

bool IsUnbootableItem(VariableId counter, size_t index) {
  return IsAnyOf(counter, {VariableIndex::BootManager, VariableIndex::BootNowCount}) &&
         IsBootMenuItemDisabled(index, ItemOrder::TableOrder, DisabledBy::CachedOrder);
}

// Each entry owns one 16-bit place of the variable and offers the engine's present choices.
void BindChoice(ListEntry& entry, SpecialListKind list) {
  SetupControlRecord& copy = *entry.Control;
  const VariableId variable = copy.VariableIndex;
  entry.Prompt =
      NumberedPrompt(HiiText(copy.Handle, GetQuestionPromptToken(copy.Opcode)), entry.Number + 1u);
  entry.Help = HiiText(copy.Handle, GetQuestionHelpToken(copy.Opcode));
  AsQuestion(copy.Opcode)->VarStoreInfo = static_cast<uint16_t>(entry.Number * sizeof(uint16_t));

  if (list == SpecialListKind::BootOptions && variable == VariableIndex::BootOrder) {
    BuildBootOrderOptions(copy, entry.Number);
  } else if (list == SpecialListKind::DriverOptions && variable == VariableIndex::DriverOrder) {
    BuildDriverOrderOptions(copy, entry.Number);
  } else if (list == SpecialListKind::LegacyDevices) {
    BuildLegacyGroupOrderOptions(copy, entry.Number);
  } else if (list == SpecialListKind::Languages && !LanguageTable.empty()) {
    BuildOneOfOptionList(copy);
  }
}

// None when the entry gets no row.
std::optional<ListEntry> MakeEntry(const SetupControlRecord& listTemplate, SpecialListKind list,
                                   uint16_t number) {
  ControlCopy copy(listTemplate);
  if (!copy) return std::nullopt;
  FindSpecialCondition(*copy).SetItem(number);

  ListEntry entry{.Control = std::move(copy), .Number = number};
  if (listTemplate.Type == CONTROL_TYPE_ONE_OF) BindChoice(entry, list);
  if (listTemplate.Type == CONTROL_TYPE_REF && !SetDynamicQuestionPrompt(entry, list))
    return std::nullopt;
  return entry;
}

}  // namespace

bool IsListTemplate(const SetupControlRecord& control) {
  return GetSpecialControlValue(control) == kSpecialTemplate;
}

void ForEachListEntry(const SetupControlRecord& listTemplate,
                      const std::function<void(ListEntry)>& visit) {
  const SetupVariableRecord& list = *FindSpecialCondition(listTemplate).Entry;
  if (list.Kind & SPECIAL_ENTRY_CALLBACK_FIRST) {
    IgnoreStatus(InvokeChangedCallback(listTemplate.Handle, kNotSpecialControl,
                                       reinterpret_cast<uintptr_t>(&list)));
  }
  if (ListKindOf(list) == SpecialListKind::FormSets) AdoptRunTimeFormSets(listTemplate.PageId);

  const VariableId counter = GetConditionQuestionVarIndex(listTemplate);
  const bool isChoice = listTemplate.Type == CONTROL_TYPE_ONE_OF;
  const uint16_t count = CountEntries(counter);
  uint16_t skipped = 0;
  for (uint16_t index = 0; index < count; ++index) {
    if (!isChoice && IsUnbootableItem(counter, index)) continue;
    if (IsHiddenOption(listTemplate, counter, index)) {
      ++skipped;
      continue;
    }
    const auto number = static_cast<uint16_t>(isChoice ? index - skipped : index);
    if (auto entry = MakeEntry(listTemplate, ListKindOf(list), number)) {
      visit(std::move(*entry));
    }
  }
  gSetupValueChanged = false;
}

std::u16string NumberedPrompt(std::u16string_view prompt, size_t number) {
  for (size_t start = prompt.find(u'%'); start != prompt.npos;
       start = prompt.find(u'%', start + 1)) {
    const size_t last = prompt.find_first_not_of(u"0123456789l", start + 1);
    if (last == prompt.npos) break;
    if (std::u16string_view(u"diuxX").find(prompt[last]) == prompt.npos) continue;
    return Format(u"%s%s%s", prompt.substr(0, start),
                  Format(prompt.substr(start, last + 1 - start), number), prompt.substr(last + 1));
  }
  return std::u16string(prompt);
}

}  // namespace qorv
