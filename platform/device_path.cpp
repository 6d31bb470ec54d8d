#include "platform/device_path.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {
namespace {

// Empty at the end node; a malformed node also fails the reader.
std::optional<DevicePathNode> ReadNode(ByteReader& in) {
  const auto header = ByteReader(in).Read<efi::DevicePath>();
  if (header.Length < sizeof(header)) in.Fail();
  const ByteSpan bytes = in.Bytes(header.Length);
  if (!in.Ok() || header.Kind == efi::DevicePathKind::End) return std::nullopt;
  return DevicePathNode{header.Kind, bytes};
}

}  // namespace

bool IsValidDevicePath(ByteSpan path) {
  ByteReader in(path);
  while (ReadNode(in)) continue;
  return in.Ok();
}

std::vector<DevicePathNode> DevicePathNodes(ByteSpan path) {
  std::vector<DevicePathNode> nodes;
  ByteReader in(path);
  while (const auto node = ReadNode(in)) nodes.push_back(*node);
  return nodes;
}

std::optional<DevicePathNode> FindDevicePathNode(ByteSpan path, efi::DevicePathKind kind) {
  ByteReader in(path);
  while (const auto node = ReadNode(in)) {
    if (node->Kind == kind) return node;
  }
  return std::nullopt;
}

ByteSpan DevicePathBytes(const efi::DevicePath* path) {
  if (path == nullptr) return {};
  const auto* bytes = reinterpret_cast<const uint8_t*>(path);
  size_t size = 0;
  for (;;) {
    const auto* node = reinterpret_cast<const efi::DevicePath*>(bytes + size);
    if (node->Length < sizeof(*node)) return {};
    size += node->Length;
    if (node->Kind == efi::DevicePathKind::End) return {bytes, size};
  }
}

ByteSpan DevicePathOf(efi::Handle handle) {
  return DevicePathBytes(HandleProtocol<efi::DevicePath>(handle));
}

std::vector<uint8_t> AppendDevicePathNode(ByteSpan path, efi::DevicePathKind kind, ByteSpan data) {
  ByteWriter out;
  for (const DevicePathNode& node : DevicePathNodes(path)) out.Bytes(node.Bytes);
  out.Write(efi::DevicePath{kind, static_cast<uint16_t>(sizeof(efi::DevicePath) + data.size())});
  return out.Bytes(data).Write(efi::kEndDevicePath).Take();
}

bool DevicePathBeginsWith(ByteSpan path, efi::DevicePathKind kind) {
  ByteReader in(path);
  const auto first = ReadNode(in);
  return first && first->Kind == kind;
}

efi::Handle LocateDevicePath(const Guid& protocol, ByteSpan path, ByteSpan* rest) {
  const efi::DevicePath* remaining = AsDevicePath(path);
  efi::Handle device = nullptr;
  if (remaining == nullptr ||
      Failed(gBootServices->LocateDevicePath(&protocol, &remaining, &device)))
    return nullptr;
  if (rest != nullptr) *rest = DevicePathBytes(remaining);
  return device;
}

std::u16string DevicePathToText(ByteSpan path, DevicePathTextForm form) {
  const auto* converter = LocateProtocol<efi::DevicePathToTextProtocol>();
  if (converter == nullptr || !IsValidDevicePath(path)) return {};
  constexpr bool kDisplayOnly = false;
  const bool allowShortcuts = form == DevicePathTextForm::Shortened;
  const PoolPtr<char16_t> text(
      converter->ConvertDevicePathToText(AsDevicePath(path), kDisplayOnly, allowShortcuts));
  return std::u16string(ViewOf(text.get()));
}

}  // namespace qorv
