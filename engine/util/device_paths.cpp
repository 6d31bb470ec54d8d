#include "engine/util/device_paths.h"

#include "platform/byte_writer.h"

namespace qorv {

std::vector<uint8_t> AppendDevicePathDup(ByteSpan first, ByteSpan second) {
  ByteWriter out;
  for (const ByteSpan path : {first, second}) {
    for (const DevicePathNode& node : DevicePathNodes(path)) out.Bytes(node.Bytes);
  }
  return out.Write(efi::kEndDevicePath).Take();
}

std::vector<uint8_t> AppendFilePathNode(efi::Handle device, std::u16string_view fileName) {
  return AppendDevicePathNode(device != nullptr ? DevicePathOf(device) : ByteSpan(),
                              efi::DevicePathKind::FilePath,
                              ByteWriter().Utf16String(fileName).Span());
}

}  // namespace qorv
