#include "forms/config_strings.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "engine/util/config_hex.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {
namespace {

using Text = std::u16string_view;

constexpr size_t kDigitsPerByte = 2;

template <typename Protocol>
Status OpenOnDriver(efi::HiiHandle handle, const Protocol*& instance) {
  RETURN_IF_ERROR(LocateHiiProtocols());
  efi::Handle driver = nullptr;
  RETURN_IF_ERROR(gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, &driver));
  instance = driver ? HandleProtocol<Protocol>(driver) : nullptr;
  return instance ? Status::Success : Status::Unsupported;
}

// The text behind the last keyword, when the response has a header and then all of them in order.
std::optional<Text> ValidateConfigResponse(Text response, std::initializer_list<Text> keywords) {
  if (!response.starts_with(u"GUID=")) return std::nullopt;
  for (const Text keyword : keywords) {
    const size_t position = response.find(keyword);
    if (position == Text::npos) return std::nullopt;
    response.remove_prefix(position + keyword.size());
  }
  return response;
}

// A number that is too long loses its high digits.
void DecodeNumber(Text digits, MutableByteSpan value) {
  const size_t kept = std::min(digits.size(), value.size() * kDigitsPerByte);
  IgnoreStatus(HexStringToBufferReversed(value, digits.substr(digits.size() - kept)).Result);
}

std::optional<uint32_t> TakeField(Text& text, Text keyword) {
  if (!SkipPrefix(text, keyword)) return std::nullopt;
  Text digits = TakeHexDigits(text);
  if (digits.empty()) return std::nullopt;
  // Drivers pad these to sixteen digits.
  while (digits.starts_with(u'0')) digits.remove_prefix(1);
  uint32_t number = 0;
  if (Failed(HexStringToBufferReversed(MutableBytesOf(number), digits).Result)) return std::nullopt;
  return number;
}

bool SameDigits(Text a, Text b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) {
    return HexDigitValue(x) && HexDigitValue(x) == HexDigitValue(y);
  });
}

struct HeaderParts {
  Text Guid;
  Text Name;
  Text Path;
};

// "GUID=..&NAME=..&PATH=.." off the front of `text`.
std::optional<HeaderParts> TakeHeaderParts(Text& text) {
  HeaderParts parts;
  if (!SkipPrefix(text, u"GUID=")) return std::nullopt;
  parts.Guid = TakeHexDigits(text);
  if (!SkipPrefix(text, u"&NAME=")) return std::nullopt;
  parts.Name = TakeHexDigits(text);
  if (!SkipPrefix(text, u"&PATH=")) return std::nullopt;
  parts.Path = TakeHexDigits(text);
  return parts;
}

}  // namespace

std::optional<std::u16string> FindRenamedStoreHeader(Text configuration, Text header,
                                                     std::span<const std::u16string> declared) {
  const auto ours = TakeHeaderParts(header);
  if (!ours) return std::nullopt;
  std::optional<Text> name;
  // Each store begins with its header; the alternative configurations (its defaults) repeat it.
  for (size_t start = 0; start != Text::npos; start = configuration.find(u"&GUID=", start + 1)) {
    Text rest = configuration.substr(start + (start != 0));
    const auto theirs = TakeHeaderParts(rest);
    if (!theirs || rest.starts_with(u"&ALTCFG=") || !SameDigits(theirs->Guid, ours->Guid) ||
        !SameDigits(theirs->Path, ours->Path))
      continue;
    if (name && !SameDigits(*name, theirs->Name)) return std::nullopt;
    name = theirs->Name;
  }
  if (!name || SameDigits(*name, ours->Name)) return std::nullopt;
  for (Text other : declared) {
    const auto parts = TakeHeaderParts(other);
    if (parts && SameDigits(*name, parts->Name) && SameDigits(ours->Path, parts->Path))
      return std::nullopt;
  }
  return Format(u"GUID=%s&NAME=%s&PATH=%s", ours->Guid, *name, ours->Path);
}

Status GetHandleDevicePath(efi::HiiHandle handle, ByteSpan& path) {
  const efi::DevicePath* first = nullptr;
  RETURN_IF_ERROR(OpenOnDriver(handle, first));
  path = DevicePathBytes(first);
  return Status::Success;
}

Status LocateConfigAccess(efi::HiiHandle handle, const efi::HiiConfigAccessProtocol*& access) {
  return OpenOnDriver(handle, access);
}

std::u16string FormatConfigHeader(const Guid& guid, Text name, ByteSpan devicePath) {
  return Format(u"GUID=%s&NAME=%s&PATH=%s", BufferToConfigHexString(BytesOf(guid)),
                NameToConfigHexString(name), BufferToConfigHexString(devicePath));
}

Status BuildConfigHeader(const SetupVariableRecord& variable, std::u16string& header) {
  ByteSpan path;
  RETURN_IF_ERROR(GetHandleDevicePath(variable.Handle, path));
  header = FormatConfigHeader(variable.Guid, variable.Name, path);
  return Status::Success;
}

void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width) {
  request += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

Status ParseBlockResponse(Text response, size_t width, Buffer& value) {
  auto rest =
      ValidateConfigResponse(response, {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=", u"&VALUE="});
  const Text digits = rest ? TakeHexDigits(*rest) : Text();
  if (digits.empty()) return Status::NotFound;
  value = Buffer::Allocate(width);
  if (!value) return Status::OutOfResources;
  DecodeNumber(digits, value);
  return Status::Success;
}

Status ParseNameValueResponse(Text response, Text name, size_t width, Buffer& value) {
  const std::u16string assignment = Format(u"&%s=", name);
  auto rest = ValidateConfigResponse(response, {u"&NAME=", u"&PATH=", assignment});
  if (!rest) return Status::NotFound;
  const Text digits = TakeHexDigits(*rest);
  const bool isText = width > sizeof(uint64_t);
  if (digits.empty() && !isText) return Status::NotFound;
  value = Buffer::Allocate(width);
  if (!value) return Status::OutOfResources;
  if (isText) return HexStringToBuffer(value, digits.substr(0, width * kDigitsPerByte)).Result;
  DecodeNumber(digits, value);
  return Status::Success;
}

std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(Text blocks, size_t limit) {
  std::vector<ConfigBlock> parsed;
  do {
    const auto offset = TakeField(blocks, u"OFFSET=");
    const auto width = TakeField(blocks, u"&WIDTH=");
    if (!offset || !width || *width == 0 || size_t{*offset} + *width > limit) return std::nullopt;
    const Text digits = SkipPrefix(blocks, u"&VALUE=") ? TakeHexDigits(blocks) : Text();
    if (digits.empty()) return std::nullopt;
    parsed.push_back({*offset, std::vector<uint8_t>(*width)});
    DecodeNumber(digits, parsed.back().Value);
  } while (SkipPrefix(blocks, u"&") && !blocks.empty());
  if (!blocks.empty()) return std::nullopt;
  return parsed;
}

bool SkipPrefix(Text& text, Text prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

Text TakeHexDigits(Text& text) {
  const auto end = std::find_if_not(text.begin(), text.end(),
                                    [](char16_t c) { return HexDigitValue(c).has_value(); });
  const Text digits = text.substr(0, end - text.begin());
  text.remove_prefix(digits.size());
  return digits;
}

}  // namespace qorv
