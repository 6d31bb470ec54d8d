// The board's pointer, for the length of a run.
#pragma once

#include "gui/runtime/pointer_device.h"
#include "platform/protocols/pointer_input.h"

namespace qorv {

// Null outside a run.
extern PointerInputProtocol* gPointerInput;

// Starts the pointer on a screen of this size and hands it to the GUI. NotFound without one.
Status OpenPointerDevice(int width, int height);
void ClosePointerDevice();

// Around a boot attempt, which may want the devices for itself.
void StopPointerDevice();
void RestartPointerDevice();

// Without the pointer, the cursor is hidden and movements are ignored.
void ShowPointer(bool shown);

// True while the user moves or drags; slow refreshes wait then.
bool IsPointerBusy();

}  // namespace qorv
