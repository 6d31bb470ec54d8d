#pragma once

#include "platform/variable.h"

namespace qorv {

// One byte. While it is 1, POST enters setup; the flash tool clears it.
inline constexpr Variable kEnterLumoUpdate{u"EnterLumoUpdate",
                                           "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

}  // namespace qorv
