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

// The selected tab will come back to this page.
void RememberTabPage(uint16_t pageId);
// Null while no tab is selected.
GuiItemRecord* SelectedTabItem();
bool IsInFavouritesTab();

}  // namespace qorv
