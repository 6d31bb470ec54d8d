// The forms of the board's main form set that the driver knows by number.
#pragma once

#include <cstdint>

namespace qorv {

inline constexpr uint16_t kRootFormId = 10001;  // Its links are the tabs.
inline constexpr uint16_t kFavouritesFormId = 10002;
inline constexpr uint16_t kStartFormId = 10003;
inline constexpr uint16_t kNeverShownFormId = 10004;
inline constexpr uint16_t kTuningFormId = 10008;  // Its questions may have live indicators.
inline constexpr uint16_t kAdvancedFormId = 10009;
inline constexpr uint16_t kMonitorFormId = 10012;
inline constexpr uint16_t kBootFormId = 10014;
inline constexpr uint16_t kToolsFormId = 10016;
inline constexpr uint16_t kExitFormId = 10017;
inline constexpr uint16_t kDenseReportFormId = 10246;  // Set in small type.
inline constexpr uint16_t kFanMonitorFormId = 10297;

// Built with the main screen, not when first shown: building one may set up its generated lists.
inline constexpr uint16_t PrebuiltFormList[] = {kTuningFormId,  kAdvancedFormId, kFavouritesFormId,
                                                kMonitorFormId, kBootFormId,     kToolsFormId,
                                                kExitFormId};

}  // namespace qorv
