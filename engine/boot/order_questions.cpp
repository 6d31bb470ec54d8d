#include "engine/boot/order_questions.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/legacy_order.h"
#include "engine/boot/option_family.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "engine/variables/variable_cache.h"
#include "forms/control_copy.h"
#include "forms/questions.h"
#include "generated/string_ids.h"

namespace qorv {
namespace {

struct Choice {
  StringId Text;
  uint16_t Value;
  bool IsDefault = false;
};

struct AddedString {
  efi::HiiHandle Handle;
  std::u16string Text;
  StringId Id;
};

// Strings cannot be deleted, and the rows are built anew after every change, so a text is added to
// a package list only once.
StringId StringFor(efi::HiiHandle handle, const std::u16string& text) {
  static std::vector<AddedString> added;
  std::erase_if(added, [&](const AddedString& string) {
    return string.Handle == handle && string.Text == text &&
           GetHiiString(handle, string.Id) != text;
  });
  for (const AddedString& string : added) {
    if (string.Handle == handle && string.Text == text) return string.Id;
  }
  return added.emplace_back(AddedString{handle, text, AddHiiString(handle, text)}).Id;
}

// The strings that an order question shows for the entries of a table.
class OptionTexts {
 public:
  // A new name takes over the old one's string, unless a changed value brought it about: rows that
  // were built before the change still show that string.
  StringId Get(efi::HiiHandle handle, size_t tableIndex, const std::u16string& name) {
    if (std::exchange(handle_, handle) != handle) ids_.clear();
    if (tableIndex >= ids_.size()) ids_.resize(tableIndex + 1, kNoString);
    StringId& id = ids_[tableIndex];
    const auto shown = id != kNoString ? GetHiiString(handle, id) : std::nullopt;
    if (shown != name)
      id = SetStringAllLanguages(handle, shown && !gSetupValueChanged ? id : kNoString, name);
    return id;
  }

 private:
  efi::HiiHandle handle_ = nullptr;
  std::vector<StringId> ids_;
};

OptionTexts gBootOptionTexts;
OptionTexts gDriverOptionTexts;

// The value type of the question's own first option.
efi::IfrType ValueTypeOf(const efi::IfrOpHeader& question) {
  const efi::IfrOpHeader* next = question.Next();
  const bool hasOption = question.OpensScope() && next->Op == efi::IfrOp::OneOfOption;
  return hasOption ? next->As<efi::IfrOneOfOption>().Type : efi::IfrType::Uint16;
}

// Returns the question as it stands in the control's new IFR, or null with the control unchanged.
efi::IfrQuestion* ReplaceOptions(SetupControlRecord& control, std::span<const Choice> choices) {
  using Option = efi::IfrOneOfOption;
  constexpr uint8_t kSixteenBitValue = ToUnderlying(efi::IfrType::Uint16);
  if (AsQuestion(control.Opcode) == nullptr) return nullptr;
  const efi::IfrType type = ValueTypeOf(*control.Opcode);
  efi::IfrOpHeader* question = ReserveOneOfOptions(choices.size(), control);
  if (question == nullptr) return nullptr;

  question->LengthAndScope |= efi::IfrOpHeader::kScopeBit;
  efi::IfrOpHeader* next = question->Next();
  for (const Choice& choice : choices) {
    const auto flags =
        static_cast<uint8_t>(kSixteenBitValue | (choice.IsDefault ? Option::kDefault : 0));
    next->As<Option>() = {{efi::IfrOp::OneOfOption, Option::kFullLength}, choice.Text, flags, type};
    CopyBytes({next->Bytes() + sizeof(Option), sizeof(choice.Value)}, BytesOf(choice.Value));
    next = next->Next();
  }
  *next = {efi::IfrOp::End, sizeof(efi::IfrOpHeader)};
  control.Help = AsQuestion(question)->Help;
  return AsQuestion(question);
}

Choice DisabledChoice(efi::HiiHandle handle, uint16_t placeholder) {
  return {StringFor(handle, SetupText(StringId::Disabled)), placeholder};
}

void BuildOrderOptions(SetupControlRecord& control, size_t defaultIndex, const OptionFamily& family,
                       StringId (*textOf)(efi::HiiHandle, size_t)) {
  std::vector<Choice> choices;
  for (size_t index = 0; index < family.Options.size(); ++index) {
    const BootOptionEntry& option = family.Options[index];
    if (!option.IsHidden())
      choices.push_back({textOf(control.Handle, index), option.Number, index == defaultIndex});
  }
  choices.push_back(DisabledChoice(control.Handle, family.Placeholder));
  ReplaceOptions(control, choices);
}

// A copy in the program's own packages, in every language.
StringId AdoptString(efi::HiiHandle from, StringId id) {
  static std::vector<std::pair<std::u16string, StringId>> adopted;
  const std::u16string key = HiiText(from, id);
  for (const auto& [text, copy] : adopted) {
    if (text == key) return copy;
  }
  const StringId copy = adopted.emplace_back(key, AddHiiString(gSetupHiiHandle, key)).second;
  for (const LanguageEntry& language : LanguageTable) {
    if (const auto text = GetHiiString(from, id, language.Code))
      HiiSetStringForLanguage(gSetupHiiHandle, copy, language.Code, *text);
  }
  return copy;
}

}  // namespace

void BuildOneOfOptionList(SetupControlRecord& control) {
  std::vector<Choice> choices;
  choices.reserve(LanguageTable.size());
  for (const LanguageEntry& language : LanguageTable)
    choices.push_back({language.NameId, static_cast<uint16_t>(choices.size())});
  efi::IfrQuestion* question = ReplaceOptions(control, choices);
  if (question == nullptr) return;
  control.Prompt = question->Prompt = AdoptString(control.Handle, question->Prompt);
  control.Help = question->Help = AdoptString(control.Handle, question->Help);
  control.Handle = gSetupHiiHandle;
}

void BuildBootOrderOptions(SetupControlRecord& control, size_t defaultIndex) {
  BuildOrderOptions(control, defaultIndex, gBootFamily, BuildBootOrderOptionText);
}

void BuildDriverOrderOptions(SetupControlRecord& control, size_t defaultIndex) {
  BuildOrderOptions(control, defaultIndex, gDriverFamily, BuildDriverOrderOptionText);
}

void BuildLegacyGroupOrderOptions(SetupControlRecord& control, size_t defaultIndex) {
  if (gCurrentBootOption == nullptr) return;
  std::vector<Choice> choices;
  choices.reserve(gCurrentBootOption->LegacyDevices.size() + 1);
  for (const LegacyDevice& device : gCurrentBootOption->LegacyDevices) {
    choices.push_back(
        {StringFor(control.Handle, device.Name), device.BbsIndex, choices.size() == defaultIndex});
  }
  choices.push_back(DisabledChoice(control.Handle, gUnusedBootOptionNumber));
  efi::IfrQuestion* question = ReplaceOptions(control, choices);
  if (question == nullptr || question->Header.Op != efi::IfrOp::OneOf) return;
  question->VarStoreInfo +=
      gCurrentBootOption->LegacyGroupOffset + LegacyDevOrderRecord::kHeaderSize;
}

StringId BuildBootOrderOptionText(efi::HiiHandle handle, size_t tableIndex) {
  return gBootOptionTexts.Get(handle, tableIndex,
                              GetBootOptionDisplayName(gBootOptions[tableIndex]));
}

StringId BuildDriverOrderOptionText(efi::HiiHandle handle, size_t tableIndex) {
  return gDriverOptionTexts.Get(handle, tableIndex, gDriverOptions[tableIndex].Description);
}

}  // namespace qorv
