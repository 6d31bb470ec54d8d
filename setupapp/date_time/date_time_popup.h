#pragma once

#include "platform/efi/types.h"

namespace qorv {

// Opens the popup in which the clock is set.
void OpenDateTimePopup();

enum class DateTimeField { Year, Month, Day, Hour, Minute, Second };

// Sets the field and corrects the result to a time that exists and that the clock can hold.
void SetDateTimeField(efi::Time& time, DateTimeField field, uint16_t value);

}  // namespace qorv
