#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "gui/runtime/device_file.h"

namespace qorv {

// An open built-in resource or file. It closes with its owner.
struct ResourceStream {
  uint64_t Size = 0;
  ByteSpan Data = {};  // Of a built-in resource, with the position in it.
  uint64_t Position = 0;
  std::unique_ptr<DeviceFile> File = {};  // Of a file.
};

// The exact name of a built-in resource, or "file://" and a path. The path is tried on the
// program's own volume, then as it stands when it begins like "fs3:\", then on the first ten
// volumes.
std::optional<ResourceStream> OpenResourceStream(std::string_view name, DeviceAccess access);
std::optional<ResourceStream> OpenResourceStreamForRead(std::string_view name);

// Fills the whole buffer and returns its size, or reads nothing and returns 0.
size_t ReadResourceStream(ResourceStream& stream, MutableByteSpan buffer);

Status SeekResourceStream(ResourceStream& stream, uint32_t offset, SeekOrigin origin);

void CloseResourceStream(ResourceStream& stream);

}  // namespace qorv
