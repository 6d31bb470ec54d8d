// Configuration strings: what drivers answer, and what they ask of a variable. An input is the
// string with one byte for each character.

#include "forms/config_strings.h"
#include "forms/variable_config_access.h"
#include "platform/device_path.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/variable.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {
namespace {

constexpr Variable kStore{u"S", "0B6C1E52-7A43-4D98-B1F0-5E2C9A7D3F01"_guid};
constexpr std::array<uint8_t, 24> kStoredValue{};
constexpr size_t kWidths[] = {1, sizeof(uint64_t), kStoredValue.size()};

const std::vector<uint8_t>& DriverPath() {
  static const auto path = AppendDevicePathNode({}, efi::DevicePathKind::HardwareVendor, {});
  return path;
}

void InstallDriver() {
  efi::Handle driver = nullptr;
  Require(Succeeded(InstallProtocol(driver, efi::DevicePath::kGuid,
                                    const_cast<uint8_t*>(DriverPath().data()))),
          "the driver's path is installed");
}

std::vector<Input> Seeds() {
  const std::u16string header = FormatConfigHeader(kStore.Vendor, kStore.Name, DriverPath());
  const std::u16string blocks = u"OFFSET=0002&WIDTH=2&VALUE=0a0B&OFFSET=10&WIDTH=00a&VALUE=123";
  std::vector<Input> seeds;
  for (const std::u16string& text :
       {header + u"&" + blocks, blocks, header, header + u"&OFFSET=1&WIDTH=4",
        header + u"&Name=004100620063"}) {
    seeds.emplace_back(text.begin(), text.end());
  }
  return seeds;
}

void ParseAsResponse(std::u16string_view text) {
  for (const size_t width : kWidths) {
    Buffer block;
    Buffer named;
    Require(Failed(ParseBlockResponse(text, width, block)) || block.size() == width,
            "a block has the width asked for");
    Require(Failed(ParseNameValueResponse(text, u"Name", width, named)) || named.size() == width,
            "a named value has the width asked for");
  }
  const auto blocks = ParseConfigBlocks(text, kStoredValue.size());
  for (const ConfigBlock& block : blocks.value_or(std::vector<ConfigBlock>()))
    Require(block.Offset + block.Value.size() <= kStoredValue.size(), "blocks lie in the store");
}

void ServeAsRequest(const char16_t* request) {
  const auto& access = VariableConfigAccess;
  IgnoreStatus(kStore.WriteAs(kStoredValue, efi::kVariableBootAccess));
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  IgnoreStatus(access.ExtractConfig(&access, request, &progress, &results));
  const PoolPtr<char16_t> answer(results);
  RequireReadable(BytesOf(*progress));
  IgnoreStatus(access.RouteConfig(&access, request, &progress));
  RequireReadable(BytesOf(*progress));
  for (const ListedVariable& made : ListVariables())
    IgnoreStatus(Variable{made.Name.c_str(), made.Vendor}.Delete());
}

void Run(ByteSpan input) {
  // No terminator hides a read past the end of a view.
  const std::vector<char16_t> text(input.begin(), input.end());
  ParseAsResponse({text.data(), text.size()});
  ServeAsRequest(std::u16string(text.begin(), text.end()).c_str());
}

const bool kRegistered = RegisterFuzzTarget(
    {.Name = "config-string", .Seeds = Seeds, .Prepare = InstallDriver, .Run = Run});

}  // namespace
}  // namespace qorv::test
