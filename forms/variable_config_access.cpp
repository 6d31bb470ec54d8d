#include "forms/variable_config_access.h"

#include "engine/strings/hii_protocols.h"
#include "engine/util/config_hex.h"
#include "forms/config_strings.h"
#include "platform/device_path.h"
#include "platform/efi/runtime_services.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv {
namespace {

using Access = efi::HiiConfigAccessProtocol;
using Text = std::u16string_view;

constexpr size_t kDigitsPerByte = 2;
constexpr size_t kMaxNameLength = 80;
constexpr Text kPathKeyword = u"&PATH=";

// In memory order. An odd last digit is a byte of its own.
std::vector<uint8_t> HexStringToBytes(Text digits) {
  std::vector<uint8_t> bytes((digits.size() + 1) / kDigitsPerByte);
  for (size_t i = 0; i < bytes.size(); ++i) {
    IgnoreStatus(
        HexStringToBufferReversed({&bytes[i], 1}, digits.substr(i * kDigitsPerByte, kDigitsPerByte))
            .Result);
  }
  return bytes;
}

struct NamedVariable {
  Guid Vendor{};
  std::array<char16_t, kMaxNameLength + 1> Name{};

  Variable Get() const { return {Name.data(), Vendor}; }
};

// Reads up to the "&" behind the name. On failure `text` begins where it stopped making sense.
bool ParseHeader(Text& text, NamedVariable& variable) {
  Text rest = text;
  if (!SkipPrefix(rest, u"GUID=")) return false;
  const Text guid = TakeHexDigits(rest);
  text = rest;
  if (guid.size() != sizeof(Guid) * kDigitsPerByte || !SkipPrefix(text, u"&NAME=")) return false;
  CopyBytes(MutableBytesOf(variable.Vendor), HexStringToBytes(guid));

  const auto room = MutableBytesOf(variable.Name).first(kMaxNameLength * sizeof(char16_t));
  if (Failed(HexStringToBuffer(room, text).Result)) return false;
  TakeHexDigits(text);
  return text.starts_with(u'&');
}

// Succeeds when a handle answers to the PATH.
Status ParseConfigPath(Text configuration) {
  const size_t position = configuration.find(kPathKeyword);
  if (position == Text::npos) return Status::NotFound;
  configuration.remove_prefix(position + kPathKeyword.size());
  const std::vector<uint8_t> path = HexStringToBytes(TakeHexDigits(configuration));
  if (!IsValidDevicePath(path)) return Status::NotFound;
  const efi::DevicePath* remaining = AsDevicePath(path);
  efi::Handle device = nullptr;
  return gBootServices->LocateDevicePath(&efi::DevicePath::kGuid, &remaining, &device);
}

Status LocateRouting() {
  RETURN_IF_ERROR(LocateHiiProtocols());
  return gHiiConfigRouting ? Status::Success : Status::NotFound;
}

Status Malformed(Text rest, const char16_t** progress) {
  *progress = rest.data();
  return Status::InvalidParameter;
}

Status EFIAPI ExtractConfigFromVariable(const Access*, const char16_t* request,
                                        const char16_t** progress, char16_t** results) {
  if (!progress) return Status::InvalidParameter;
  *progress = request;
  if (!request || !results) return Status::InvalidParameter;
  RETURN_IF_ERROR(LocateRouting());

  Text rest = request;
  NamedVariable variable;
  if (!ParseHeader(rest, variable)) return Malformed(rest, progress);
  Buffer value;
  RETURN_IF_ERROR(variable.Get().Read(value));
  const auto answer = [&](const char16_t* blocks) {
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, blocks, value.data(), value.size(),
                                            results, progress);
  };

  if (!SkipPrefix(rest, kPathKeyword)) return Malformed(rest, progress);
  TakeHexDigits(rest);
  if (rest.starts_with(u"&OFFSET=")) return answer(request);
  if (!rest.empty()) return Malformed(rest, progress);

  std::u16string whole = request;
  AppendOffsetWidth(whole, 0, value.size());
  const Status status = answer(whole.c_str());
  *progress = rest.data();
  return status;
}

// The routing protocol tells the size that it needs, in more than one way.
Status ConfigToGrowingBlock(const char16_t* configuration, Buffer& block,
                            const char16_t** progress) {
  for (;;) {
    size_t size = block.size();
    const Status status = gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, configuration,
                                                           block.data(), &size, progress);
    const bool tooSmall = status == Status::DeviceError || status == Status::BufferTooSmall ||
                          (status == Status::InvalidParameter && !block);
    if (!tooSmall || size <= block.size()) return status;
    if (!block.Resize(size)) return Status::OutOfResources;
  }
}

Status EFIAPI RouteConfigToVariable(const Access*, const char16_t* configuration,
                                    const char16_t** progress) {
  if (!progress) return Status::InvalidParameter;
  *progress = configuration;
  if (!configuration) return Status::InvalidParameter;
  RETURN_IF_ERROR(LocateRouting());

  Text rest = configuration;
  if (!rest.starts_with(u"GUID=")) return Status::InvalidParameter;
  if (Failed(ParseConfigPath(rest))) return Status::NotFound;
  NamedVariable variable;
  if (!ParseHeader(rest, variable)) return Malformed(rest, progress);

  Buffer value;
  uint32_t attributes = 0;
  const Status read = variable.Get().Read(value, &attributes);
  if (read != Status::NotFound) RETURN_IF_ERROR(read);
  RETURN_IF_ERROR(ConfigToGrowingBlock(configuration, value, progress));
  return variable.Get().Write(value, Succeeded(read) ? attributes : efi::kStoredRuntime);
}

Status EFIAPI RefuseCallback(const Access*, efi::BrowserAction, uint16_t, efi::IfrType,
                             efi::IfrValue*, efi::BrowserActionRequest*) {
  return Status::Unsupported;
}

}  // namespace

const efi::HiiConfigAccessProtocol VariableConfigAccess = {ExtractConfigFromVariable,
                                                           RouteConfigToVariable, RefuseCallback};

}  // namespace qorv
