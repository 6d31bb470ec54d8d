#pragma once

#include "gui/runtime/element.h"

namespace qorv::test {

// Fills the desktop with a sample of all that the kit and the compositor can draw, and with a few
// things to operate. Every reaction is logged as "showcase: ...".
//
// The images are sample.png, sample.jpg and sample.bmp, from any volume. Left and Right move the
// focus between two buttons; Enter opens a modal dialog, also from within one, and Esc closes it;
// Space slides the tile away and back, and the pointer can drag it.
void BuildShowcase(CElement& content);

}  // namespace qorv::test
