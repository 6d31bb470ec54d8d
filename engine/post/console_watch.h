#pragma once

#include "platform/protocols/console_control.h"

namespace qorv {

// The sign-on screen is drawn when the display's protocols have arrived, and the console is set up
// when a keyboard has joined them.

// Nothing is left registered after a failure.
Status RegisterConsoleWatches();
// Lets the watches see the protocols that are installed already.
void SignalConsoleWatches();

bool HasGraphicsOutputArrived();
// Null until it has arrived.
ConsoleControlProtocol* ArrivedConsoleControl();

// Loads the boot hot keys, asks for the POST passwords and starts polling for hot keys. Later calls
// do nothing.
void CompletePostConsoleSetup();

// Signals ConsoleInReadyGroup, at once or when there is a console input. An element of
// HOOK_DRAW_POST_LOGO and HOOK_AFTER_POST_SCREEN.
void WatchConsoleIn();

}  // namespace qorv
