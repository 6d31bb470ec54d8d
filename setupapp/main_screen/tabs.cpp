#include "setupapp/main_screen/tabs.h"

#include <algorithm>
#include <vector>

#include "engine/variables/form_tables.h"
#include "forms/main_form_ids.h"
#include "generated/image_ids.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/model/screen.h"
#include "setupapp/monitor/system_info.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

struct Tab {
  GuiNodeRecord* Node;
  uint16_t PageId;
  uint16_t RememberedPageId;
};
std::vector<Tab> gTabs;
Tab* gSelectedTab;

constexpr auto TabLayout = Layout(
    Size(120, 29), FontSize(theme::kHeadingSize), Font(kBoldFontFile),
    Enable(Attribute::CaptionAutoSize),
    TextColors({theme::kMuted, theme::kAccent, theme::kDisabled, theme::kText, theme::kAccent}),
    Set(Attribute::ColorEntry10, theme::kAccent),
    Set(Attribute::ImageFocused, ImageId::TabUnderline));

void OnTabSelected(Tab& tab) {
  gSelectedTab = &tab;
  const bool remembered = CanBeShown(*GetPageRecord(tab.RememberedPageId));
  ShowFormPage(remembered ? tab.RememberedPageId : tab.PageId,
               AllowPageTransition() ? PageChange::Slide : PageChange::AtOnce);
}

ScreenRecord TabButton(size_t index, uint16_t pageId) {
  return ScreenRecord(ControlClassCode::PushButton, TabLayout)
      .WithType(GuiItemType::FormTab)
      .WithLayoutId(LayoutId::Tab)
      .Showing(ValueKind::String, [pageId] { return ControlData(TitleOf(*GetPageRecord(pageId))); })
      .OnSelect([index] { OnTabSelected(gTabs[index]); });
}

// Null for a page whose top-level page is not offered.
Tab* TabAbove(const SetupPageRecord& page) {
  const auto tab = std::ranges::find(gTabs, TopLevelPageOf(page).PageId, &Tab::PageId);
  return tab == gTabs.end() ? nullptr : &*tab;
}

}  // namespace

void BuildMainScreenTabs() {
  gTabs.clear();
  gSelectedTab = nullptr;
  GuiNodeRecord& tabBar = *FindNodeByLayoutId(*gMainScreen, LayoutId::TabBar);
  for (const SetupPageRecord* page : gPageList) {
    if (!IsTabPage(*page)) continue;
    GuiNodeRecord& button = AppendChildNode(tabBar, TabButton(gTabs.size(), page->PageId));
    gTabs.push_back({&button, page->PageId, page->PageId});
  }
}

void OpenPageInItsTab(const SetupPageRecord& page) {
  if (Tab* tab = TabAbove(page)) {
    gSelectedTab = tab;
    // The tab bar marks the tab through which the focus last passed.
    FocusOn(*tab->Node);
  }
  ShowFormPage(page.PageId);
}

void OpenStartTab() {
  const SetupPageRecord* start = FindSetupPageByFormId(kStartFormId);
  if (!start && !gTabs.empty()) start = GetPageRecord(gTabs.front().PageId);
  if (start) OpenPageInItsTab(*start);
}

void RememberTabPage(const SetupPageRecord& page) {
  Tab* tab = IsInFavouritesTab() ? gSelectedTab : TabAbove(page);
  if (tab) tab->RememberedPageId = page.PageId;
}

GuiItemRecord* SelectedTabItem() { return gSelectedTab ? &gSelectedTab->Node->Item : nullptr; }

bool IsInFavouritesTab() {
  return gSelectedTab &&
         GetPageRecord(gSelectedTab->PageId) == FindSetupPageByFormId(kFavouritesFormId);
}

}  // namespace qorv
