// The machine that the whole-system tests run on.
#pragma once

#include <sys/mman.h>

#include <filesystem>

namespace qorv::test {

// Attaches, before power-on, a flash chip, two disks, and a stick with "UPDATE.CAP". Each drive has
// a loader, which halts the machine.
void AssembleWorkbench();

// Adds a solid-state drive, and a network with a server that offers the same update.
void AttachSsd();
void AttachUpdateServer();

std::filesystem::path StickFolder();
bool LoaderHasStarted();
bool AsksForPassword();

enum class FlashContents { Old, New, Mixed };
FlashContents ContentsOfFlash();
// From the first block that the flash driver writes to the end of its work.
bool IsFlashBeingWritten();

// Stops the process, with the stack that it was in, unless this is called again before it has
// spent a minute of processor time. Virtual time cannot catch a loop that never waits.
void FeedWatchdog();

// A zeroed object that the test and the processes of its boots all see.
template <typename T>
T& SharedBetweenBoots() {
  return *static_cast<T*>(
      mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
}

// A number from the environment.
size_t Setting(const char* name, size_t otherwise);

}  // namespace qorv::test
