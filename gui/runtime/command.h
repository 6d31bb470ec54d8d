#pragma once

#include <cstdint>

namespace qorv {

// What one widget tells another through `CElement::SendCommand`. The controls add their own values.
using Command = uint32_t;

// What a control sends to its nearest owned ancestor in place of handling a navigation key.
enum NavCommand : Command {
  NAV_LEFT = 0x9006,
  NAV_RIGHT = 0x9007,
  NAV_UP = 0x9008,
  NAV_DOWN = 0x9009,
  NAV_SHOW_FOCUSED = 0x900C,  // The focus was moved from outside: bring it into view.
  NAV_TAB = 0x900D,
  NAV_PAGE_UP = 0x9010,
  NAV_PAGE_DOWN = 0x9011,
  NAV_HOME = 0x9012,
  NAV_END = 0x9013,
};

}  // namespace qorv
