#include "forms/form_data.h"

#include "engine/strings/hii_protocols.h"
#include "forms/control_copy.h"
#include "forms/dynamic_pages.h"
#include "forms/hii_notifications.h"
#include "forms/main_form_ids.h"
#include "forms/parser/form_set_parser.h"
#include "forms/parser/root_page.h"
#include "forms/parser/setup_data_binding.h"
#include "forms/parser/table_builder.h"
#include "forms/ref_targets.h"
#include "forms/refresh_events.h"
#include "forms/scratch_string.h"

namespace qorv {
namespace {

// A form set that cannot be parsed must not keep the user from the others.
void ParseUnboundFormSets() {
  for (FormSetEntry& entry : gFormSetEntries) {
    if (!entry.Bound) IgnoreStatus(ParseFormSet(entry));
  }
}

}  // namespace

const std::array<FormLink, 7> RootLinkTable = {{
    {kMainFormSetGuid, kFavouritesFormId},
    {kMainFormSetGuid, kStartFormId},
    {kMainFormSetGuid, kAdvancedFormId},
    {kMainFormSetGuid, kMonitorFormId},
    {kMainFormSetGuid, kBootFormId},
    {kMainFormSetGuid, kToolsFormId},
    {kMainFormSetGuid, kExitFormId},
}};

bool FormLink::Matches(const SetupPageRecord& page) const {
  return page.FormId == FormId && (!Handle || page.Handle == Handle) &&
         GetFormSetKey(page).Guid == FormSetGuid;
}

Status ParseAllFormSets() {
  FreeFormData();
  RETURN_IF_ERROR(LocateHiiProtocols());
  RETURN_IF_ERROR(WatchFormPackages());

  ListFormHandles();
  RETURN_IF_ERROR(BindSetupData());
  ParseUnboundFormSets();
  ResolveRefTargets();
  PublishDynamicPageCount();
  return Status::Success;
}

void FreeFormData() {
  StopWatchingFormPackages();
  CloseRefreshEvents();
  FreeTables();
  FreeRootPage();
  FreeReservedOptions();
  ForgetScratchStrings();
  gFormSetEntries.clear();
  gCurrentPageId = gDynamicFormSetListPageId = kRootPageId;
}

SetupPageRecord* FindPageByForm(const Guid& formSetGuid, uint16_t formId) {
  for (SetupPageRecord* page : gPageList) {
    if (page->IsLive() && FormLink{formSetGuid, formId}.Matches(*page)) return page;
  }
  return nullptr;
}

std::optional<uint32_t> FindVariableByVarstoreId(uint16_t varstoreId, efi::HiiHandle handle) {
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index]->Handle == handle && gVariableList[index]->VarstoreId == varstoreId)
      return index;
  }
  return std::nullopt;
}

std::optional<FormSetTexts> GetFormSetTitleHelp(efi::HiiHandle handle) {
  FormSetEntry* entry = FindFormSetEntry(handle);
  if (!entry || !entry->Package) return std::nullopt;
  const auto& formSet = entry->Package->FormSet().As<efi::IfrFormSet>();
  return FormSetTexts{formSet.Title, formSet.Help};
}

}  // namespace qorv
