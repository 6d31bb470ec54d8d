// The forms of the board's main form set that the setup application knows by number.
#pragma once

#include <cstdint>

namespace qorv {

inline constexpr uint16_t kRootFormId = 10001;  // Its links are the tabs.
inline constexpr uint16_t kFavouritesFormId = 10002;
inline constexpr uint16_t kStartFormId = 10003;
inline constexpr uint16_t kNeverShownFormId = 10004;
inline constexpr uint16_t kTuningFormId = 10008;  // Its questions may have live indicators.
inline constexpr uint16_t kMonitorFormId = 10012;
inline constexpr uint16_t kDenseReportFormId = 10246;  // Set in small type.
inline constexpr uint16_t kFanMonitorFormId = 10297;

// Built with the main screen, not when first shown: building one may set up its generated lists.
inline constexpr uint16_t PrebuiltFormList[] = {10008, 10009, 10002, 10012, 10014, 10016, 10017};

}  // namespace qorv
