// The form pages of the main screen: one is shown at a time. See also forms/upcalls.h.
#pragma once

#include "forms/upcalls.h"
#include "setupapp/rows/row_question.h"

namespace qorv {

// The node of the page on the main screen; gCurrentPageId is that page's id.
extern GuiNodeRecord* gCurrentFormPage;

enum class PageChange { AtOnce, Slide };

// Makes the page the current one, building it when needed, and focuses the row that had the focus
// there last. A page that cannot be shown changes nothing.
void ShowFormPage(uint16_t pageId, PageChange change);

// Shows the main screen with the question's tab and page, and focuses its row.
void GoToQuestion(SetupControlRecord& question);

// Brings the current page up to date after its lists, its language or many values have changed.
void ReloadCurrentFormPage();

// Esc and the title row: the page above or, at the top, the question whether to leave setup.
void GoBackOnePage();

// Null when the page has no node yet.
GuiNodeRecord* FindFormPageNode(uint16_t pageId);

// The page's path, which in the favourites tab is the way that the user took from there.
std::u16string PathAsEntered(const SetupPageRecord& page);

void RememberFocusedRow(const RowQuestion& question);
// The remembered row of the current page, else its first usable one, else its tab.
GuiItemRecord* DefaultPageFocus();

// For a new main screen.
void ForgetFormPages();

}  // namespace qorv
