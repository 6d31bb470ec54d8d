#pragma once

#include <string>
#include <vector>

namespace qorv::board {

// Names of options for removable media begin with this.
inline constexpr std::u16string_view kRemovablePrefix = u"UEFI: ";

struct BootMedium {
  std::u16string Description;
  std::vector<uint8_t> DevicePath;
};

// The file systems that hold the default boot file, fixed disks first. A disk is named by its
// partition, so that it may move to another port; a removable medium by where it is plugged in.
std::vector<BootMedium> FindBootMedia();

}  // namespace qorv::board
