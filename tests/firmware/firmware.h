#pragma once

#include <filesystem>
#include <functional>
#include <vector>

// A UEFI firmware inside the test's process. See README.md.

namespace qorv::test {

// Builds the system table and the devices. The tests' `main` does this before each test.
void InstallFirmware();

// Publishes the volume, installs the board's protocols and starts the setup driver, on the
// caller's stack. POST does not run.
void StartDriver();

// Runs the whole machine, as from the power button, beside the test: see machine.h.
void PowerOn();

// Runs `boot` in a process of its own, which leaves behind only what survives a reset: stored
// variables, and files. Its failures fail the test. The caller must not have started the driver.
void InNewBoot(const std::function<void()>& boot);

// An empty folder that lives as long as the test, across its boots.
const std::filesystem::path& StateFolder();

std::filesystem::path SourcePath(const std::filesystem::path& relative);
std::filesystem::path BuildPath(const std::filesystem::path& relative);

// A missing file ends the test.
std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path);
void WriteHostFile(const std::filesystem::path& path, const std::vector<uint8_t>& contents);

}  // namespace qorv::test
