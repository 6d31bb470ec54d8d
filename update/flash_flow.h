// The road from a firmware file in memory to the reset, with its questions and messages. The flash
// page must be the current page.
#pragma once

#include <functional>
#include <string>

#include "generated/string_ids.h"
#include "platform/bytes.h"
#include "setupapp/tools/firmware_identity.h"

namespace qorv {

struct ImageOrigin {
  std::u16string Path;     // The file's full name, when it was read from a volume.
  std::u16string Preface;  // A line to show above the image's description.
  // Judges the image by its own description, once its driver has accepted it. Nothing is asked or
  // written after a refusal, which this tells the user of.
  std::function<bool(const FirmwareIdentity& image)> Accepts;
};

// Checks the file, asks, writes it and resets. It returns, with the flash page on display, when the
// user declines or has been told of a failure or a refusal.
void OfferBiosUpdate(ByteSpan file, const ImageOrigin& origin);

// The message in the flash tool's own box, "LumoFlash".
void ShowFlashMessage(StringId message);
// "Selected file is not a proper BIOS!"
void ReportImproperBios();

// In a flash-update boot, writes the platform's capsule without a question and resets.
void FlashCapsuleOnBoot();

}  // namespace qorv
