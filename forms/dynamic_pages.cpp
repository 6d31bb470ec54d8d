#include "forms/dynamic_pages.h"

#include <algorithm>

#include "engine/variables/variable_cache.h"
#include "forms/front_end.h"
#include "forms/hii_notifications.h"
#include "forms/parser/form_set_parser.h"
#include "forms/parser/table_builder.h"
#include "forms/ref_targets.h"
#include "forms/refresh_events.h"
#include "generated/setup_layout.h"
#include "platform/efi/runtime_services.h"
#include "platform/variable.h"

namespace qorv {
namespace {

constexpr Variable kDynamicPageCount{u"DynamicPageCount",
                                     "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};

// The removal of a form set, its addition, or the one and then the other. A removed page waits
// under kRemovedHandle until FinishDynamicPageUpdate, so that the new form with its form id can
// take its place.
class FormSetUpdate {
 public:
  explicit FormSetUpdate(efi::HiiHandle handle)
      : handle_(handle), knownVariables_(gVariableList.size()) {}

  void RemoveDynamicPages() {
    removedEvents_ = TakeRefreshEvents(handle_);

    for (SetupPageRecord* page : gPageList) {
      if (page->Handle != handle_) continue;
      gFormFrontEnd.ExcludeFormPageNode(*page);
      if (page->PageId == gCurrentPageId) formToReshow_ = page->FormId;
      for (const uint32_t offset : page->ControlOffsets()) ReleaseControlRecord(offset);
      page->Handle = reinterpret_cast<efi::HiiHandle>(SetupPageRecord::kRemovedHandle);
    }

    // The old package stays until the update ends: the old records point into it.
    removedEntry_ = std::exchange(*FindFormSetEntry(handle_), {.Handle = handle_});
  }

  // Keeps what the old forms need to come back when the new ones cannot be parsed whole. False
  // when there is no room for that: the old forms then stay as they are.
  bool PrepareToReplacePages() {
    replaced_ = TablesSnapshot::Take(handle_);
    return replaced_.has_value();
  }

  void AddDynamicPages(FormPackage package) {
    if (!FindFormSetEntry(handle_)) gFormSetEntries.push_back({.Handle = handle_});
    FormSetEntry& entry = *FindFormSetEntry(handle_);
    entry.SetPackage(std::move(package));
    const Status parsed = ParseFormSet(entry);
    // Forms that are no longer for setup go. Otherwise, as for a damaged package, the old forms
    // stay until the new ones are in whole; a new form set keeps what was parsed before a failure.
    if (parsed == Status::Aborted || Succeeded(parsed) || !replaced_) return;
    CloseRefreshEvents(handle_);
    replaced_->Restore();
    entry = std::move(removedEntry_);
    PutBackRefreshEvents(std::move(removedEvents_));
  }

  void FinishDynamicPageUpdate() {
    RetireRemovedRecords();
    ResolveRefTargets();
    PublishDynamicPageCount();
    ResizeVariableCaches();
    gFormFrontEnd.RebindFormPageNodes();

    uint16_t pageToReshow = gDynamicFormSetListPageId;
    for (SetupPageRecord* page : gPageList) {
      if (page->Handle != handle_) continue;
      if (page->FormId == formToReshow_) pageToReshow = page->PageId;
      gFormFrontEnd.BuildFormPages(page->PageId, page->PageId + 1);
    }
    if (formToReshow_) gFormFrontEnd.ShowFormPage(pageToReshow);
  }

 private:
  void RetireRemovedRecords() const {
    ForgetReleasedControlRecords();
    for (SetupPageRecord* page : gPageList) {
      if (!page->IsRemoved()) continue;
      page->Handle = nullptr;
      page->ControlCount = 0;
    }
    // A save must not try to reach a driver that has gone.
    const FormSetEntry* entry = FindFormSetEntry(handle_);
    if (entry && entry->Package) return;
    for (uint32_t index = gSetupDataTables.Variables.size(); index < gVariableList.size();
         ++index) {
      SetupVariableRecord& variable = *gVariableList[index];
      if (variable.Handle == handle_ && !IsDirectVariable(index, variable))
        variable.Kind |= VARIABLE_KIND_NEVER_STORED;
    }
  }

  void ResizeVariableCaches() const {
    GrowVariableCaches(knownVariables_);
    for (const SetupPageRecord* page : gPageList) {
      if (page->Handle == handle_) ApplyPageDefaultsToCaches(*page, knownVariables_);
    }
    // A default is only for a variable that has no stored value, or a save would overwrite that.
    for (uint32_t index = knownVariables_; index < gVariableList.size(); ++index)
      ReplaceCacheEntry(VariableCache, index);
  }

  efi::HiiHandle handle_;
  uint32_t knownVariables_;
  std::optional<uint16_t> formToReshow_;
  std::optional<TablesSnapshot> replaced_;
  FormSetEntry removedEntry_;
  RefreshEventList removedEvents_;
};

}  // namespace

uint16_t gCurrentPageId;
uint16_t gDynamicFormSetListPageId;
bool gHiiApplyBusy;

void ApplyHiiNotifications() {
  if (!gHiiNotifyPending) return;
  std::vector<HiiNotifyRecord> changes = ProcessHiiNotifications();
  for (auto change = changes.begin(); change != changes.end();) {
    const efi::HiiHandle handle = change->Handle;
    FormSetUpdate update(handle);
    const auto end = std::find_if(change, changes.end(),
                                  [&](const auto& other) { return other.Handle != handle; });
    const bool replaces = change->Type == efi::HiiNotifyType::RemovePack && end - change == 2;
    if (replaces && !update.PrepareToReplacePages()) {
      change = end;
      continue;
    }
    for (; change != end; ++change) {
      if (change->Type == efi::HiiNotifyType::RemovePack) {
        update.RemoveDynamicPages();
      } else {
        update.AddDynamicPages(std::move(*change->Package));
      }
    }
    update.FinishDynamicPageUpdate();
  }
}

void PublishDynamicPageCount() {
  const uint64_t count = std::count_if(gFormSetEntries.begin(), gFormSetEntries.end(),
                                       [](const FormSetEntry& entry) { return entry.Counted; });
  IgnoreStatus(kDynamicPageCount.WriteAs(count, efi::kVolatileBoot));
  EnsureVariableCacheEntry(VariableIndex::DynamicPageCount);
}

}  // namespace qorv
