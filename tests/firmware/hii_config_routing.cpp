// Routes a configuration string to the driver that its PATH names, and converts blocks. It shares
// no code with the driver's own conversions, so that their faults show.

#include "platform/efi/hii_config_routing.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/hii_config_access.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using Protocol = const efi::HiiConfigRoutingProtocol;
using Text = std::u16string_view;

// Takes "&KEY=digits" off the front of the text and gives the digits as bytes, in their order.
std::optional<std::vector<uint8_t>> TakeField(Text& text, Text key) {
  if (!text.starts_with(key)) return std::nullopt;
  const Text digits = text.substr(key.size(), text.find(u'&', 1) - key.size());
  std::vector<uint8_t> bytes((digits.size() + 1) / 2);
  for (size_t nibble = digits.size() % 2; const char16_t digit : digits) {
    if (!HexDigitValue(digit)) return std::nullopt;
    uint8_t& byte = bytes[nibble++ / 2];
    byte = byte << 4 | *HexDigitValue(digit);
  }
  text.remove_prefix(key.size() + digits.size());
  return bytes;
}

std::optional<std::vector<uint8_t>> TakeLittleEndian(Text& text, Text key) {
  auto bytes = TakeField(text, key);
  if (bytes) std::ranges::reverse(*bytes);
  return bytes;
}

struct Extent {
  uint32_t Offset;
  uint32_t Width;

  size_t End() const { return size_t{Offset} + Width; }
};

std::optional<Extent> TakeExtent(Text& text) {
  const auto offset = TakeLittleEndian(text, u"&OFFSET=");
  const auto width = TakeLittleEndian(text, u"&WIDTH=");
  if (!offset || !width) return std::nullopt;
  return Extent{static_cast<uint32_t>(ByteReader(*offset).Le(offset->size())),
                static_cast<uint32_t>(ByteReader(*width).Le(width->size()))};
}

// Takes the GUID, NAME and PATH off the front and gives the path.
std::optional<std::vector<uint8_t>> TakeHeader(Text& text) {
  if (!text.starts_with(u"GUID=") || text.find(u"&PATH=") == text.npos) return std::nullopt;
  text.remove_prefix(text.find(u"&PATH="));
  return TakeField(text, u"&PATH=");
}

const efi::HiiConfigAccessProtocol* FindDriver(Text text) {
  const auto path = TakeHeader(text);
  for (efi::Handle handle : LocateHandles<efi::HiiConfigAccessProtocol>()) {
    if (path && SameBytes(DevicePathOf(handle), *path))
      return HandleProtocol<efi::HiiConfigAccessProtocol>(handle);
  }
  return nullptr;
}

Status EFIAPI ExtractConfig(Protocol*, const char16_t* request, const char16_t** progress,
                            char16_t** results) {
  *progress = request;
  const auto* driver = FindDriver(ViewOf(request));
  return driver != nullptr ? driver->ExtractConfig(driver, request, progress, results)
                           : Status::NotFound;
}

Status EFIAPI RouteConfig(Protocol*, const char16_t* configuration, const char16_t** progress) {
  *progress = configuration;
  const auto* driver = FindDriver(ViewOf(configuration));
  return driver != nullptr ? driver->RouteConfig(driver, configuration, progress)
                           : Status::NotFound;
}

Status EFIAPI BlockToConfig(Protocol*, const char16_t* request, const uint8_t* block, size_t size,
                            char16_t** results, const char16_t** progress) {
  *progress = request;
  Text rest = ViewOf(request);
  if (!TakeHeader(rest)) return Status::InvalidParameter;
  std::u16string response(request, rest.data());
  while (!rest.empty()) {
    *progress = rest.data();
    const auto extent = TakeExtent(rest);
    if (!extent) return Status::InvalidParameter;
    if (extent->End() > size) return Status::DeviceError;
    response.append(*progress, rest.data()) += u"&VALUE=";
    for (size_t at = extent->End(); at-- > extent->Offset;) response += Format(u"%02x", block[at]);
  }
  *progress = rest.data();
  return PoolOut(TerminatedBytes(response), results);
}

Status EFIAPI ConfigToBlock(Protocol*, const char16_t* configuration, uint8_t* block, size_t* size,
                            const char16_t** progress) {
  *progress = configuration;
  Text rest = ViewOf(configuration);
  if (!TakeHeader(rest)) return Status::InvalidParameter;
  size_t needed = 0;
  while (rest.starts_with(u"&OFFSET=")) {
    *progress = rest.data();
    const auto extent = TakeExtent(rest);
    auto value = TakeLittleEndian(rest, u"&VALUE=");
    if (!extent || !value) return Status::InvalidParameter;
    needed = std::max(needed, extent->End());
    if (block == nullptr || extent->End() > *size) continue;
    value->resize(extent->Width);
    std::ranges::copy(*value, block + extent->Offset);
  }
  *progress = rest.data() + rest.size();
  if (needed > *size) {
    *size = needed;
    return Status::BufferTooSmall;
  }
  // As the real firmware does: the index of the last byte that was set.
  *size = needed - 1;
  return Status::Success;
}

efi::HiiConfigRoutingProtocol gRouting{
    ExtractConfig, Answer<Status::Unsupported>, RouteConfig, BlockToConfig, ConfigToBlock, nullptr};

}  // namespace

void InstallHiiConfigRouting() { IgnoreStatus(InstallOnNewHandle(gRouting)); }

}  // namespace qorv::test
