#include "platform/weekday_name.h"

#include "generated/string_ids.h"

namespace qorv {

StringId WeekdayName(const efi::Time& date) {
  constexpr StringId kNames[kDaysPerWeek] = {
      StringId::Sunday,   StringId::Monday, StringId::Tuesday, StringId::Wednesday,
      StringId::Thursday, StringId::Friday, StringId::Saturday};
  return kNames[GetDayOfWeek(date)];
}

}  // namespace qorv
