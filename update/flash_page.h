// The flash tool's page. setupapp/upcalls.h declares its entry.
#pragma once

#include <cstdint>
#include <string>

#include "setupapp/model/node.h"
#include "setupapp/tools/firmware_identity.h"
#include "setupapp/upcalls.h"

namespace qorv {

extern GuiNodeRecord* gLumoFlashPage;

// The button of the update-method popup that was pressed once. Leaving the tool clears it.
enum class UpdateSource : uint8_t { None, Storage, Internet };
extern UpdateSource gUpdateSource;

// Closes the popups over the page and focuses its drive list, if it has one.
void ShowFlashDriveList();
// Sets the caption of the internet button.
void ShowInternetStatus(bool online);

// Fills the box that describes the chosen image; an empty identity clears it.
void ShowNewBiosInfo(const FirmwareIdentity& image);

// The writing state: a bar stands in for the help, and the path line names the image.
void ShowFlashProgressPage();
void ShowFlashProgress(uint32_t written, uint32_t total);
// Gives the pointer back and leaves the full bar standing.
void FinishFlashProgressPage();
void HideFlashProgressPage();

}  // namespace qorv
