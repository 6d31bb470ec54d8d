// The choices of ONE_OF, ORDERED_LIST and CHECKBOX questions.
#pragma once

#include <optional>
#include <vector>

#include "engine/variables/setup_records.h"

namespace qorv {

struct ControlOption {
  StringId Text;
  uint64_t Value;
};

struct ControlOptions {
  efi::HiiHandle Handle;  // of the texts
  std::vector<ControlOption> Options;
};

// A CHECKBOX has the program's own "Disabled" and "Enabled".
ControlOptions GetControlOptions(const SetupControlRecord& control);

// The options that no SUPPRESS_IF hides at present, in form order.
std::vector<ControlOption> CollectOneOfOptions(const SetupControlRecord& control);

struct OrderedListItemType {
  efi::IfrType Type;
  uint32_t Width;
};

// Taken from the first option that is shown.
std::optional<OrderedListItemType> GetOrderedListItemType(const SetupControlRecord& control);

}  // namespace qorv
