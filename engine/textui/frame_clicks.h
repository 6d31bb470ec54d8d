#pragma once

#include "engine/keys/key_map.h"
#include "platform/status.h"

namespace qorv {

class UiApplication;

// A right click on the controls asks whether to leave; a click on a line of the key help does what
// the line says. Unsupported outside the frames and on a modal page.
Status HandleFrameClick(UiApplication& application, const MouseClickRecord& click);

}  // namespace qorv
