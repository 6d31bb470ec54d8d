#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/efi/types.h"

// On the host an image is a function of the test program, and its file only names it.

namespace qorv::test {

using ImageEntry = std::function<Status(efi::Handle image)>;

// The contents of a file from which LoadImage and StartImage will run `entry`. With `verdict` a
// failure, LoadImage answers that, as the platform's verification would.
std::vector<uint8_t> HostImage(const std::string& name, ImageEntry entry,
                               Status verdict = Status::Success);

// A handle with the Loaded Image protocol, for calling an entry function directly.
efi::Handle NewImageHandle();

// Images that were loaded and have neither ended nor been unloaded.
size_t LoadedImageCount();

// What the setup driver's entry returned, once it was dispatched.
std::optional<Status> SetupDriverStatus();

}  // namespace qorv::test
