#include "engine/textui/control_map.h"

#include <algorithm>
#include <concepts>

#include "engine/popups/ui_subtitle_control.h"
#include "engine/security/drive_security.h"
#include "engine/security/passwords.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/ui_application.h"
#include "engine/textui/ui_date_time_controls.h"
#include "engine/textui/ui_numeric_control.h"
#include "engine/textui/ui_option_controls.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/textui/ui_simple_controls.h"
#include "engine/textui/ui_text_entry_controls.h"
#include "engine/variables/form_tables.h"
#include "forms/messages.h"
#include "generated/string_ids.h"
#include "platform/format.h"

namespace qorv {

namespace {

void OnControlSetPageIndex(const SetupControlRecord&, const UiReport& report) {
  gUiApplication->ShowTab(report.Index);
}

void OnControlPageSwitch(const SetupControlRecord& link, const UiReport& report) {
  UiPage* page = gUiApplication->Page(report.Index);
  if (page == nullptr) return;
  if (report.Index == link.TargetPageId) page->SelectQuestion(link.TargetQuestionId);
  gUiApplication->ShowPage(report.Index);
}

void NoteChange(const SetupControlRecord& control) {
  if (control.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetAfterSetup = true;
  // The page's generated lists may depend on the value.
  gUiApplication->RedrawRequested = true;
}

void OnControlWriteValue(const SetupControlRecord& control, const UiReport& report) {
  if (GetVariableRecord(report.VariableIndex) == nullptr) return;
  IgnoreStatus(SetVariableBytes(report.VariableIndex, report.Offset, report.Value));
  NoteChange(control);
}

void OnControlWriteData(const SetupControlRecord& control, const UiReport& report) {
  if (GetVariableRecord(report.VariableIndex) == nullptr) return;
  const Secret password({reinterpret_cast<const char16_t*>(report.Value.data()),
                         report.Value.size() / sizeof(char16_t)});
  Status status = SetIdePasswordFromControl(control, password.View());
  if (status == Status::Unsupported) {
    Buffer stored = StoredFormOfPassword(control, password);
    status = stored ? SetVariableBytes(report.VariableIndex, report.Offset, stored)
                    : Status::OutOfResources;
    if (stored) Wipe(stored.data(), stored.size());
  }
  if (Succeeded(status)) return NoteChange(control);
  IgnoreStatus(ShowFormMessage(SetupText(StringId::ErrorTitle),
                               Format(SetupText(StringId::PasswordNotChanged), status).c_str()));
}

template <typename Control>
std::unique_ptr<UiControl> Make(const ListEntry* entry) {
  auto control = std::make_unique<Control>();
  if constexpr (std::derived_from<Control, UiFormControl>) {
    if (entry != nullptr) control->SetTexts(entry->Prompt, entry->Help);
  }
  return control;
}

struct UiControlMapEntry {
  ControlType Type;
  std::unique_ptr<UiControl> (*Create)(const ListEntry*);
  void (*Callback)(const SetupControlRecord&, const UiReport&) = nullptr;
};

constexpr UiControlMapEntry UiControlMap[] = {
    {CONTROL_TYPE_PAGE_TABS, Make<UiPageTabControl>, OnControlSetPageIndex},
    {CONTROL_TYPE_REF, Make<UiSubmenuControl>, OnControlPageSwitch},
    {CONTROL_TYPE_LABEL, Make<UiLabelControl>},
    {CONTROL_TYPE_TEXT, Make<UiTextControl>},
    {CONTROL_TYPE_STRING, Make<UiStringControl>, OnControlWriteValue},
    {CONTROL_TYPE_DATE, Make<UiDateControl>},
    {CONTROL_TYPE_TIME, Make<UiTimeControl>},
    {CONTROL_TYPE_ONE_OF, Make<UiPopupSelControl>, OnControlWriteValue},
    {CONTROL_TYPE_CHECKBOX, Make<UiPopupSelControl>, OnControlWriteValue},
    {CONTROL_TYPE_SUBTITLE, Make<UiSubtitleControl>},
    {CONTROL_TYPE_NUMERIC, Make<UiNumericControl>, OnControlWriteValue},
    {CONTROL_TYPE_ORDERED_LIST, Make<UiOrderedListControl>, OnControlWriteValue},
    {CONTROL_TYPE_PASSWORD, Make<UiPasswordControl>, OnControlWriteData},
    {CONTROL_TYPE_ACTION, Make<UiActionButtonControl>},
    {CONTROL_TYPE_RESET, Make<UiResetButtonControl>},
};

}  // namespace

std::unique_ptr<UiControl> CreateControl(const SetupControlRecord& record, const ListEntry* entry) {
  const auto* kind = std::ranges::find(UiControlMap, record.Type, &UiControlMapEntry::Type);
  if (kind == std::end(UiControlMap)) return nullptr;
  std::unique_ptr<UiControl> control = kind->Create(entry);
  if (Failed(control->Initialize(record))) return nullptr;
  if (kind->Callback != nullptr) {
    control->SetCallback([kind, &own = control->Record()](const UiReport* report) {
      if (report != nullptr) kind->Callback(own, *report);
    });
  }
  return control;
}

}  // namespace qorv
