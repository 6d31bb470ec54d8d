#include "setupapp/main_screen/page_tree.h"

#include <algorithm>
#include <vector>

#include "engine/post/post_state.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "forms/form_data.h"
#include "forms/main_form_ids.h"

namespace qorv {
namespace {

// Its first form is shown only when the boot flow has asked for a page.
constexpr Guid kBootFlowOnlyFormSet = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kBootFlowOnlyFormId = 1;

bool IsRootPage(const SetupPageRecord& page) {
  return page.PageId == kRootPageId || (page.FormId == kRootFormId && IsInMainFormSet(page));
}

// The page first, then its ancestors. Forms that link to each other can make the parents a cycle.
std::vector<const SetupPageRecord*> LineageOf(const SetupPageRecord& page) {
  std::vector<const SetupPageRecord*> lineage;
  for (const SetupPageRecord* next = &page; next && std::ranges::count(lineage, next) == 0;
       next = ParentPageOf(*next)) {
    lineage.push_back(next);
  }
  return lineage;
}

}  // namespace

SetupPageRecord* FindSetupPageByFormId(uint16_t formId) {
  return FindPageByForm(kMainFormSetGuid, formId);
}

bool IsInMainFormSet(const SetupPageRecord& page) {
  return GetFormSetKey(page).Guid == kMainFormSetGuid;
}

bool CanBeShown(const SetupPageRecord& page) {
  if (!page.IsLive() || IsRootPage(page) || page.FormId == kNeverShownFormId) return false;
  return page.FormId != kBootFlowOnlyFormId || GetFormSetKey(page).Guid != kBootFlowOnlyFormSet ||
         gSetupStartPage != 0;
}

SetupPageRecord* ParentPageOf(const SetupPageRecord& page) {
  SetupPageRecord* parent = GetPageRecord(page.ParentPageId);
  return parent && !IsRootPage(*parent) ? parent : nullptr;
}

const SetupPageRecord& TopLevelPageOf(const SetupPageRecord& page) {
  return *LineageOf(page).back();
}

bool IsTabPage(const SetupPageRecord& page) {
  return CanBeShown(page) && !ParentPageOf(page) && !(page.Flags & PAGE_FLAG_UNLISTED);
}

std::u16string TitleOf(const SetupPageRecord& page) {
  return HiiText(page.Handle, StringId{page.Title});
}

std::u16string GetPagePathText(const SetupPageRecord& page) {
  std::u16string path;
  for (const SetupPageRecord* step : LineageOf(page)) {
    if (step != &page) path.insert(path.begin(), kPagePathSeparator);
    path.insert(0, TitleOf(*step));
  }
  return path;
}

}  // namespace qorv
