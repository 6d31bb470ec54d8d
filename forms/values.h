// A question's value between its storage and the variable cache.
#pragma once

#include <optional>

#include "engine/variables/setup_records.h"
#include "platform/status.h"

namespace qorv {

struct QuestionStorage {
  uint32_t VariableIndex;
  uint16_t Offset;
  uint16_t Width;
};

// The bytes of a question's value; an ORDERED_LIST's are all its places.
uint16_t GetStorageWidth(const SetupControlRecord& control);
// Empty for a control that keeps no value in a variable.
std::optional<QuestionStorage> GetQuestionStorage(const SetupControlRecord& control);

// Reads the value from storage into the cache. When the two were equal already, a question with
// callbacks gets RETRIEVE, so that its driver can supply a fresh one.
Status RefreshControlValue(const SetupControlRecord& control);

// The clock, the wake-up timer or the cache, as the question says. From the cache only the
// question's own fields are filled.
Status GetDateTimeControlValue(const SetupControlRecord& control, efi::Time& time);
Status SetDateTimeControlValue(const SetupControlRecord& control, const efi::Time& time);

// Sends an ACTION's configuration string, if it has one.
Status RouteActionQuestionConfig(const SetupControlRecord& control);

}  // namespace qorv
