#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/efi/device_path.h"
#include "platform/pool.h"

// A device path is handled as the span of its bytes, end node included. Paths from the firmware
// are measured by DevicePathBytes; paths from variables are checked by IsValidDevicePath.

namespace qorv {

struct DevicePathNode {
  efi::DevicePathKind Kind;
  ByteSpan Bytes;  // the whole node

  ByteSpan Data() const { return Bytes.subspan(sizeof(efi::DevicePath)); }
  efi::DevicePathType Type() const { return static_cast<efi::DevicePathType>(ToUnderlying(Kind)); }
};

// Whether every node lies inside the bytes and an end node is reached.
bool IsValidDevicePath(ByteSpan path);

// The nodes before the end node, or before the first one that is malformed.
std::vector<DevicePathNode> DevicePathNodes(ByteSpan path);

std::optional<DevicePathNode> FindDevicePathNode(ByteSpan path, efi::DevicePathKind kind);

// Empty for null.
ByteSpan DevicePathBytes(const efi::DevicePath* path);

// Empty when the handle has no path.
ByteSpan DevicePathOf(efi::Handle handle);

// For a protocol's argument; null for an empty span.
inline const efi::DevicePath* AsDevicePath(ByteSpan path) {
  return path.empty() ? nullptr : reinterpret_cast<const efi::DevicePath*>(path.data());
}

// The nodes of `path` (which may be empty), one more node, and the end node.
std::vector<uint8_t> AppendDevicePathNode(ByteSpan path, efi::DevicePathKind kind, ByteSpan data);

// Whether the first node is of that kind.
bool DevicePathBeginsWith(ByteSpan path, efi::DevicePathKind kind);

// The handle with the protocol that lies farthest along the path, or null. `rest` gets what
// follows.
efi::Handle LocateDevicePath(const Guid& protocol, ByteSpan path, ByteSpan* rest = nullptr);

enum class DevicePathTextForm {
  Shortened,  // for people: shorter names where the firmware has them
  Full,       // every node in its complete form, which stays the same for comparing
};

// The firmware's text form; empty when it has none to give.
std::u16string DevicePathToText(ByteSpan path,
                                DevicePathTextForm form = DevicePathTextForm::Shortened);

}  // namespace qorv
