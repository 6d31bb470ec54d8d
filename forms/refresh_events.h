// Questions that are read again when a driver signals their event group.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/status.h"

namespace qorv {

// `control` is a record of the run-time tables with a REFRESH_ID in its scope.
Status RegisterRefreshEvent(const SetupControlRecord& control);

// Closes the events of one form set, or of all.
void CloseRefreshEvents(efi::HiiHandle handle);
void CloseRefreshEvents();

// While one exists the tables are being changed, so signalled refreshes wait for its end.
class [[nodiscard]] RefreshHold {
 public:
  RefreshHold();
  RefreshHold(const RefreshHold&) = delete;
  ~RefreshHold();
};

}  // namespace qorv
