#include "engine/session/setup_pages.h"

#include <algorithm>

#include "engine/post/post_state.h"
#include "engine/variables/form_tables.h"
#include "forms/form_data.h"

namespace qorv {

std::span<const BootFlowGuidEntry> BootFlowGuidList;
std::vector<Guid> gBootFlowFormSets;

namespace {

constexpr uint16_t kTabListForm = 0x2711;
constexpr uint16_t kLinkOnlyForm = 0x271D;

// Pages that are never offered on their own.
constexpr FormLink PageListFixupTable[] = {
    {kMainFormSetGuid, kTabListForm},
    {kMainFormSetGuid, kLinkOnlyForm},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
    {"ACA9F304-21E2-4852-9875-7FF4881D67A5"_guid, 0},
};

bool IsListed(std::span<const FormLink> table, const SetupPageRecord& page) {
  return std::ranges::any_of(table, [&](const FormLink& link) { return link.Matches(page); });
}

void CollectBootFlowFormSets() {
  if (!gBootFlowFormSets.empty()) return;
  bool inGroup = false;
  for (const BootFlowGuidEntry& entry : BootFlowGuidList) {
    if (entry.FormSet == BootFlowGuidEntry::kMarker) {
      inGroup = entry.BootFlow == ToUnderlying(ReadBootFlow());
    } else if (inGroup) {
      gBootFlowFormSets.push_back(entry.FormSet);
    }
  }
}

}  // namespace

void PrepareSetupPages() {
  for (SetupPageRecord* page : gPageList) {
    if (IsListed(RootLinkTable, *page)) page->ParentPageId = kRootPageId;
    if (IsListed(PageListFixupTable, *page))
      page->Flags = (page->Flags | PAGE_FLAG_UNLISTED) & ~PAGE_FLAG_DYNAMIC;
  }
  CollectBootFlowFormSets();
}

}  // namespace qorv
