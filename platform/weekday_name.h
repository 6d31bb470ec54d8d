#pragma once

#include "platform/calendar.h"
#include "platform/string_id.h"

namespace qorv {

StringId WeekdayName(const efi::Time& date);

}  // namespace qorv
