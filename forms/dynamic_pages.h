// Form sets that drivers add, update and remove while setup runs.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/status.h"

namespace qorv {

// The front end keeps these two up to date: the id of the page shown (0 for none), and of the page
// that lists the form sets parsed at run time.
extern uint16_t gCurrentPageId;
extern uint16_t gDynamicFormSetListPageId;

// Whether ApplyHiiNotifications has anything to do.
extern volatile bool gHiiNotifyPending;
// Set by the text front end while it applies the notifications.
extern bool gHiiApplyBusy;

// Applies the queued package changes to the tables and clears gHiiNotifyPending. Only for the top
// level of a main loop, where no driver call is under way.
void ApplyHiiNotifications();

// Stores "DynamicPageCount", the number of form sets parsed at run time.
void PublishDynamicPageCount();

}  // namespace qorv
