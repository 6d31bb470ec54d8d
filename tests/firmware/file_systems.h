#pragma once

#include <filesystem>
#include <string>

#include "platform/efi/types.h"

namespace qorv::test {

enum class Bus { Usb, Sata };

struct VolumeOptions {
  Bus Attachment = Bus::Usb;
  std::u16string Label = u"STICK";
  uint64_t Capacity = 64 << 20;
  bool ReadOnly = false;
};

struct AttachedVolume {
  efi::Handle Handle;
  std::filesystem::path Folder;
};

// A partition with a file system, a device path and Block IO (of zeros). Its files are those of
// the folder `name` in the test's state folder, and their names ignore case.
AttachedVolume AttachVolume(const std::string& name, const VolumeOptions& options = {});

}  // namespace qorv::test
