// Questions that are read again when a driver signals their event group.
#pragma once

#include <memory>
#include <vector>

#include "engine/variables/setup_records.h"
#include "platform/event.h"
#include "platform/status.h"

namespace qorv {

struct RefreshEvent {
  const SetupControlRecord* Control;
  volatile bool Signalled = false;
  Event Notification;
};
using RefreshEventList = std::vector<std::unique_ptr<RefreshEvent>>;

// `control` is a record of the run-time tables with a REFRESH_ID in its scope.
Status RegisterRefreshEvent(const SetupControlRecord& control);

// Closes the events of one form set, or of all.
void CloseRefreshEvents(efi::HiiHandle handle);
void CloseRefreshEvents();

// Takes the events of one form set out of the list while its forms are replaced; they close when
// the result is dropped. Signals that reach them meanwhile are kept for when they are put back.
RefreshEventList TakeRefreshEvents(efi::HiiHandle handle);
void PutBackRefreshEvents(RefreshEventList events);

// Reads again each question whose group was signalled since the last call, and calls its driver
// when it asks for callbacks. A signal only takes note, so that no driver is called back from
// inside its own call. Only for the top level of a main loop, like ApplyHiiNotifications. True
// when a question was read again.
bool ApplySignalledRefreshes();

}  // namespace qorv
