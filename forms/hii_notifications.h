// The HII database reports changes at any time, often from inside a driver's callback. They are
// only queued here; forms/dynamic_pages.h applies them.
#pragma once

#include <optional>
#include <vector>

#include "forms/ifr/form_package.h"
#include "platform/efi/hii_database.h"

namespace qorv {

struct HiiNotifyRecord {
  efi::HiiHandle Handle;
  efi::HiiNotifyType Type;
  std::optional<FormPackage> Package;  // as it was at the time; none for a removal
};

Status WatchFormPackages();
// Also drops what is queued.
void StopWatchingFormPackages();

// Empties the queue and returns, in order, only what still matters for each handle: the removal
// of forms that are in the tables, and then its newest forms, which come with their package.
// Updates of a handle that is neither in the tables nor newly announced are dropped, and so are
// newest forms that cannot be exported, together with the removal of the old ones.
std::vector<HiiNotifyRecord> ProcessHiiNotifications();

}  // namespace qorv
