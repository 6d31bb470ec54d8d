// The main screen's tabs: one for each top-level page. Each remembers how deep the user went.
#pragma once

#include "engine/variables/setup_records.h"
#include "setupapp/model/node.h"

namespace qorv {

void BuildMainScreenTabs();

// Selects the tab that the page lies under and shows the page, without a transition.
void OpenPageInItsTab(const SetupPageRecord& page);
// The same for the start form or, in a form set without one, the first tab.
void OpenStartTab();

// The tab that the page lies under, or the favourites tab while that is selected, will come back to
// this page.
void RememberTabPage(const SetupPageRecord& page);
// Null while no tab is selected.
GuiItemRecord* SelectedTabItem();
bool IsInFavouritesTab();

}  // namespace qorv
