/*
 * Has a Python script write test pictures into a folder, and reports success only if the shell
 * command ends with status 0.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "tests/firmware/firmware.h"

namespace qorv::test {

// Runs sample_images.py; `set` is "showcase" or "formats".
[[nodiscard]] inline bool WriteSampleImages(const std::string& set,
                                            const std::filesystem::path& folder) {
  const std::string script = SourcePath("tests/gui/sample_images.py");
  const std::string command =
      "/usr/bin/python3 '" + script + "' " + set + " '" + folder.string() + "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace qorv::test
