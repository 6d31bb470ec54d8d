#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "gui/kit/geometry.h"

namespace qorv::test {

// Compares the screen, or a part of it, pixel for pixel with a PNG file, named from the
// repository's root. When they differ or the file is missing, the actual picture is saved in the
// build folder. With QORV_UPDATE_PICTURES in the environment the file is written instead: look at
// it before committing it.
testing::AssertionResult ScreenMatches(const std::filesystem::path& reference,
                                       std::optional<kit::Rect> area = std::nullopt);

// Writes the screen, or a part of it, as a PNG file.
void SaveScreen(const std::filesystem::path& file, std::optional<kit::Rect> area = std::nullopt);

}  // namespace qorv::test
