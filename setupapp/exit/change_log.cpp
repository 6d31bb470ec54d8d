#include "setupapp/exit/change_log.h"

#include <algorithm>
#include <utility>

#include "engine/boot/boot_menu.h"
#include "engine/boot/option_family.h"
#include "engine/screen/text_format.h"
#include "engine/session/defaults.h"
#include "engine/session/list_entries.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/language_table.h"
#include "engine/variables/upcalls.h"
#include "forms/conditions.h"
#include "forms/questions.h"
#include "forms/special_controls.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "platform/load_option.h"
#include "platform/text.h"
#include "platform/variable.h"
#include "setupapp/board_variables.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/rows/question_content.h"

namespace qorv {
namespace {

constexpr Variable kChangeLogVariable{u"BiosEventLog", BoardVariableGuid};
constexpr size_t kLongestLine = 99;
// Far more than the board has settings; it bounds the list that a foreign log can cause.
constexpr size_t kMostStoredLines = 500;

constexpr uint16_t kFormsWithoutSettings[] = {
    10246, 10004, 10068, 10245, 10141, 10365, 10168, 10173, 10109, 10043, 10044, 10045,
    10046, 10053, 10244, 10192, 10079, 10194, 10047, 10146, 10152, 10148, 10169, 10171,
    10172, 10041, 10066, 10067, 10057, 10058, 10059, 10060, 10062, 10063, 10064, 10065,
    10070, 10069, 10241, 10242, 10243, 10204, 10205, 10206, 10207, 10208, 10209, 10210,
    10211, 10212, 10213, 10214, 10126, 10127, 10145, 10147, 10317, 10337, 10190, 10191,
    10108, 10081, 10071, 10072, 10073, 10074, 10075, 10082, 10129};
// The log leaves these out as well.
constexpr uint16_t ChangeLogExcludedForms[] = {10090, 10188, 10040};

// The values at the first entry to setup, or at their forms' arrival: the old values of whatever
// storage cannot give.
VariableCacheTable VariableCacheEntryCopy;

// Shorter than the question's width when the variable is.
ByteSpan ValueBytesOf(const SetupControlRecord& control, const VariableCacheTable& cache) {
  const ByteSpan variable = cache.Bytes(control.VariableIndex);
  const ByteSpan rest =
      variable.subspan(std::min<size_t>(GetQuestionVarOffset(control.Opcode), variable.size()));
  return rest.first(std::min<size_t>(GetQuestionWidth(control.Opcode), rest.size()));
}

std::u16string FormatNumberText(const SetupControlRecord& control, uint64_t number) {
  const NumberFormat format = NumberFormatOf(control);
  if (format == NumberFormat::Hex) return Format(u"%lx", number);
  return FormatNumericValue(number, NumericKindOf(control), format);
}

std::u16string OptionText(const SetupControlRecord& control, uint64_t value) {
  const ControlOptions options = GetControlOptions(control);
  if (options.Options.empty()) return {};
  return HiiText(options.Handle, options.Options[FindOptionIndex(options, value).value_or(0)].Text);
}

// The prompt gives way first, so that both values stay readable.
std::u16string ChangeLine(std::u16string_view prompt, std::u16string_view from,
                          std::u16string_view to) {
  constexpr size_t kShortestPrompt = kLongestLine / 3;
  const std::u16string values =
      Format(u" [%s]->[%s]", StripEscapeSequencesCopy(from), StripEscapeSequencesCopy(to));
  const size_t room =
      std::max(kShortestPrompt, kLongestLine - std::min(values.size(), kLongestLine));
  return Format(u"%s%s", prompt.substr(0, room), values).substr(0, kLongestLine);
}

// A line that names what has changed, where there are no values to show.
std::u16string NoticeLine(StringId format, std::u16string_view name) {
  return Format(SetupText(format), name).substr(0, kLongestLine);
}

bool IsShown(const SetupControlRecord& control) {
  const ConditionResult condition = EvaluateControlConditions(control);
  return condition == CONDITION_NONE || condition == CONDITION_GRAYOUT;
}

// A question that holds a setting of its own, shown or not.
bool IsSettingQuestion(const SetupControlRecord& control) {
  return (control.Type == CONTROL_TYPE_STRING || control.Type == CONTROL_TYPE_ONE_OF ||
          control.Type == CONTROL_TYPE_CHECKBOX || control.Type == CONTROL_TYPE_NUMERIC) &&
         GetSpecialControlValue(control) == kNotSpecialControl;
}

// The pages of the board's own forms that list their settings, and every page of a driver's forms,
// whose variables a save stores too.
bool IsReviewedPage(const SetupPageRecord& page) {
  if (!page.IsLive()) return false;
  return IsInMainFormSet(page) ? IsLoggedPage(page) : page.FormId != 0;
}

bool IsSavedVariable(uint32_t index) {
  const SetupVariableRecord* variable = GetVariableRecord(index);
  return variable != nullptr && (variable->Kind & VARIABLE_KIND_NEVER_STORED) == 0;
}

bool IsSavedVariable(const SetupControlRecord& control) {
  return IsSavedVariable(control.VariableIndex);
}

// Where a question keeps its value. Questions of one place show one setting.
struct SettingPlace {
  uint32_t Variable;
  uint32_t Offset;
  bool operator==(const SettingPlace&) const = default;
};

SettingPlace PlaceOf(const SetupControlRecord& control) {
  return {control.VariableIndex, GetQuestionVarOffset(control.Opcode)};
}

// A setting that is hidden now is saved all the same. It is listed unless a question that is shown
// stands for the same place, or another hidden one has been listed for it.
class HiddenSettings {
 public:
  HiddenSettings() {
    for (const SetupPageRecord* page : gPageList) {
      if (!IsReviewedPage(*page)) continue;
      for (const SetupControlRecord& control : PageControls(*page)) {
        if (IsLoggedQuestion(control)) listed_.push_back(PlaceOf(control));
      }
    }
  }

  bool TakeUnlisted(const SetupControlRecord& control) {
    if (!IsSettingQuestion(control) || !IsSavedVariable(control) || IsShown(control)) return false;
    if (std::ranges::count(listed_, PlaceOf(control)) != 0) return false;
    listed_.push_back(PlaceOf(control));
    return true;
  }

 private:
  std::vector<SettingPlace> listed_;
};

bool IsStoredIn(const SetupControlRecord& control, VariableIndex variable) {
  return VariableId(control.VariableIndex) == variable;
}

// A question whose one row stands for a whole list of the engine's, such as the boot order.
bool IsChoiceList(const SetupControlRecord& control) {
  return IsListTemplate(control) && control.Type == CONTROL_TYPE_ONE_OF;
}

void AppendSettingChange(LogLines& lines, const SetupControlRecord& control,
                         const VariableCacheTable& stored) {
  const std::u16string from = LoggedValueOf(control, stored);
  const std::u16string to = LoggedValueOf(control, VariableCache);
  if (from != to) lines.push_back(ChangeLine(TrimmedPromptOf(control), from, to));
}

// Only whether there is a password shows, never the password.
std::u16string PasswordStateOf(ByteSpan value) {
  return SetupText(Utf16FromBytes(value).empty() ? StringId::PasswordNotInstalled
                                                 : StringId::PasswordInstalled);
}

void AppendPasswordChange(LogLines& lines, const SetupControlRecord& control,
                          const VariableCacheTable& stored) {
  const ByteSpan from = ValueBytesOf(control, stored);
  const ByteSpan to = ValueBytesOf(control, VariableCache);
  if (SameBytes(from, to)) return;
  const std::u16string before = PasswordStateOf(from);
  std::u16string after = PasswordStateOf(to);
  if (after == before) after = SetupText(StringId::PasswordChanged);
  lines.push_back(ChangeLine(TrimmedPromptOf(control), before, after));
}

std::u16string LanguageNameOf(ByteSpan code) {
  const auto language =
      std::ranges::find(LanguageTable, AsciiFromBytes(code), &LanguageEntry::Code);
  return language != LanguageTable.end() ? language->Name : std::u16string();
}

// A new language is stored as soon as it is chosen; until a save, a discard goes back to the one
// that setup began with.
void AppendLanguageChange(LogLines& lines, const SetupControlRecord& control) {
  if (!gLanguageAtSetupStart) return;
  const std::u16string from = LanguageNameOf(gLanguageAtSetupStart.Span());
  const std::u16string to = LanguageNameOf(GetSetupVariable(VariableIndex::PlatformLang).Span());
  if (from != to) lines.push_back(ChangeLine(TrimmedPromptOf(control), from, to));
}

std::u16string NameOf(const OptionFamily& family, const BootOptionEntry& option) {
  const std::u16string name =
      &family == &gBootFamily ? GetBootOptionDisplayName(option) : option.Description;
  return std::u16string(TrimTrailingBlanks(name));
}

// Also the name of an option that has been deleted since setup was entered.
std::u16string OptionNameOf(const OptionFamily& family, uint16_t number) {
  if (number == family.Placeholder) return SetupText(StringId::Disabled);
  if (const BootOptionEntry* option = family.Find(number)) return NameOf(family, *option);
  for (const DeletedOption& deleted : family.Deleted) {
    if (deleted.Option.Number == number) return NameOf(family, deleted.Option);
  }
  return NumberedName(family.Prefix, number);
}

// Place by place, as the rows of the order show it. A deleted option has a line of its own, and
// the places behind it close up, as its rows do.
void AppendOrderChanges(LogLines& lines, const SetupControlRecord& listTemplate,
                        const OptionFamily& family, const VariableCacheTable& stored) {
  std::vector<uint16_t> before = ParseOrder(stored.Bytes(family.OrderIndex));
  const std::vector<uint16_t> after = ParseOrder(VariableCache.Bytes(family.OrderIndex));
  const auto isDeleted = [&family](uint16_t number) {
    return number != family.Placeholder && family.Find(number) == nullptr;
  };
  for (const uint16_t number : before) {
    if (isDeleted(number))
      lines.push_back(NoticeLine(StringId::OptionDeleted, OptionNameOf(family, number)));
  }
  std::erase_if(before, isDeleted);

  const auto nameAt = [&family](const std::vector<uint16_t>& order, size_t place) {
    return place < order.size() ? OptionNameOf(family, order[place]) : std::u16string();
  };
  const std::u16string prompt = TrimmedPromptOf(listTemplate);
  const auto places = static_cast<size_t>(std::ranges::count_if(
      family.Options, [](const BootOptionEntry& option) { return !option.IsHidden(); }));
  for (size_t place = 0; place < places; ++place) {
    const std::u16string from = nameAt(before, place);
    const std::u16string to = nameAt(after, place);
    if (from != to) lines.push_back(ChangeLine(NumberedPrompt(prompt, place + 1), from, to));
  }
}

const OptionFamily* OrderedFamilyOf(const SetupControlRecord& control) {
  if (!IsChoiceList(control)) return nullptr;
  if (IsStoredIn(control, VariableIndex::BootOrder)) return &gBootFamily;
  if (IsStoredIn(control, VariableIndex::DriverOrder)) return &gDriverFamily;
  return nullptr;
}

bool IsListedSetting(const SetupControlRecord& control, HiddenSettings& hidden) {
  return IsLoggedQuestion(control) || hidden.TakeUnlisted(control);
}

void AppendQuestionChange(LogLines& lines, const SetupControlRecord& control,
                          HiddenSettings& hidden, const VariableCacheTable& stored) {
  if (IsListedSetting(control, hidden)) {
    AppendSettingChange(lines, control, stored);
  } else if (control.Type == CONTROL_TYPE_PASSWORD && IsShown(control)) {
    AppendPasswordChange(lines, control, stored);
  } else if (IsChoiceList(control) && IsStoredIn(control, VariableIndex::PlatformLang)) {
    AppendLanguageChange(lines, control);
  }
}

void AppendFavouriteChanges(LogLines& lines) {
  const FavouriteChanges changes = CompareFavouritesWithLoaded();
  for (const std::u16string& name : changes.Added)
    lines.push_back(NoticeLine(StringId::FavouriteAdded, name));
  for (const std::u16string& name : changes.Removed)
    lines.push_back(NoticeLine(StringId::FavouriteRemoved, name));
  if (changes.Reordered) lines.push_back(SetupText(StringId::FavouritesReordered));
}

}  // namespace

void TakeVariableCacheEntryCopy() {
  if (VariableCacheEntryCopy.Exists()) return;
  for (uint32_t index = 0; index < VariableCache.Count(); ++index) {
    VariableCacheEntryCopy[index] = Buffer::Copy(VariableCache.Bytes(index));
  }
}

void KeepSavedLanguage() {
  // The language was stored when it was chosen; from now on a discard keeps it.
  gLanguageAtSetupStart = GetSetupVariable(VariableIndex::PlatformLang);
}

LogLines StoredChanges(const LogLines& pending) {
  LogLines unsaved = BuildChangeLog();
  LogLines stored;
  for (const std::u16string& line : pending) {
    if (const auto same = std::ranges::find(unsaved, line); same != unsaved.end()) {
      unsaved.erase(same);
    } else {
      stored.push_back(line);
    }
  }
  return stored;
}

// Every store made outside the review moves its old values. A variable that no save writes compares
// with itself.
VariableCacheTable StoredValues() {
  VariableCacheTable stored;
  for (uint32_t index = 0; index < VariableCache.Count(); ++index) {
    Buffer value =
        IsSavedVariable(index) ? GetSetupVariable(index) : Buffer::Copy(VariableCache.Bytes(index));
    stored[index] = value ? std::move(value) : Buffer::Copy(VariableCacheEntryCopy.Bytes(index));
  }
  MarkDisabledOrderPlaces(stored);
  return stored;
}

PendingVariables::PendingVariables() {
  VariableCacheTable stored = StoredValues();
  for (uint32_t index = 0; index < stored.Count(); ++index) {
    if (IsSavedVariable(index) && !SameBytes(stored.Bytes(index), VariableCache.Bytes(index)))
      stored_.emplace_back(index, std::move(stored[index]));
  }
}

bool PendingVariables::AnyStored() const {
  const VariableCacheTable now = StoredValues();
  return std::ranges::any_of(stored_, [&now](const auto& pending) {
    return !SameBytes(now.Bytes(pending.first), pending.second.Span());
  });
}

void CopyArrivedVariableCacheEntries() {
  if (!VariableCacheEntryCopy.Exists()) return;
  for (uint32_t index = VariableCacheEntryCopy.Count(); index < VariableCache.Count(); ++index) {
    VariableCacheEntryCopy[index] = Buffer::Copy(VariableCache.Bytes(index));
  }
}

bool IsSettingsPage(const SetupPageRecord& page) {
  return page.IsLive() && page.FormId != 0 && !(page.Flags & PAGE_FLAG_DYNAMIC) &&
         IsInMainFormSet(page) && std::ranges::count(kFormsWithoutSettings, page.FormId) == 0;
}

bool IsLoggedPage(const SetupPageRecord& page) {
  return IsSettingsPage(page) && std::ranges::count(ChangeLogExcludedForms, page.FormId) == 0;
}

bool IsLoggedQuestion(const SetupControlRecord& control) {
  return IsSettingQuestion(control) && IsShown(control);
}

std::u16string LoggedValueOf(const SetupControlRecord& control, const VariableCacheTable& cache) {
  const ByteSpan bytes = ValueBytesOf(control, cache);
  if (control.Type == CONTROL_TYPE_STRING) return Utf16FromBytes(bytes);
  uint64_t number = 0;
  CopyBytes(MutableBytesOf(number), bytes);
  return control.Type == CONTROL_TYPE_NUMERIC ? FormatNumberText(control, number)
                                              : OptionText(control, number);
}

LogLines BuildChangeLog() {
  const VariableCacheTable stored = StoredValues();
  LogLines lines;
  // The orders are saved whichever page edits them, but listed once.
  std::vector<const OptionFamily*> listedOrders;
  HiddenSettings hidden;
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    const bool isBoards = IsInMainFormSet(*page);
    const bool isReviewed = IsReviewedPage(*page);
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (const OptionFamily* family = isBoards ? OrderedFamilyOf(control) : nullptr) {
        if (std::ranges::count(listedOrders, family) != 0) continue;
        listedOrders.push_back(family);
        AppendOrderChanges(lines, control, *family, stored);
      } else if (!isReviewed || control.Has(CONTROL_FLAG_READ_ONLY)) {
        // No change of the user's can be behind a value that the user cannot change.
        continue;
      } else if (isBoards) {
        AppendQuestionChange(lines, control, hidden, stored);
      } else if (IsSavedVariable(control) && IsListedSetting(control, hidden)) {
        AppendSettingChange(lines, control, stored);
      }
    }
  }
  AppendFavouriteChanges(lines);
  if (HasFrontPageLayoutChanged()) lines.push_back(SetupText(StringId::FrontPageReordered));
  return lines;
}

std::u16string TimeStampLine(const efi::Time& time) {
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", time.Year, time.Month, time.Day, time.Hour,
                time.Minute, time.Second);
}

Status WriteChangeLog(const efi::Time& time, const LogLines& lines) {
  if (lines.empty()) return Status::Success;
  std::u16string log = TimeStampLine(time);
  log += u'\0';
  for (const std::u16string& line : lines) log += line + u'\0';
  return kChangeLogVariable.Write(BytesOfRange(log), efi::kStoredRuntime);
}

LogLines ReadChangeLog() {
  Buffer log;
  IgnoreStatus(kChangeLogVariable.Read(log));
  return ParseChangeLog(log.Span());
}

LogLines ParseChangeLog(ByteSpan log) {
  LogLines lines;
  while (log.size() >= sizeof(char16_t) && lines.size() < kMostStoredLines) {
    const std::u16string text = Utf16FromBytes(log);
    log = log.subspan(std::min(log.size(), (text.size() + 1) * sizeof(char16_t)));
    if (!text.empty()) lines.push_back(text.substr(0, kLongestLine));
  }
  return lines;
}

}  // namespace qorv
