#include "board/boot/boot_options.h"

#include <algorithm>

#include "board/boot/boot_media.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/load_option.h"
#include "platform/volume_files.h"

namespace qorv::board {
namespace {

constexpr std::u16string_view kBoot = u"Boot";
constexpr std::u16string_view kDriver = u"Driver";
constexpr std::u16string_view kKey = u"Key";

std::vector<uint16_t> ListNumbers(std::u16string_view prefix) {
  std::vector<uint16_t> numbers;
  for (const ListedVariable& variable : ListVariables()) {
    if (const auto number = NumberOfVariable(variable, prefix)) numbers.push_back(*number);
  }
  std::ranges::sort(numbers);
  numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
  return numbers;
}

// False for an option that cannot be parsed.
bool OptionIs(uint16_t number, auto test) {
  const Buffer value = ReadNumberedVariable(kBoot, number);
  const auto option = ParseLoadOption(value);
  return option && test(*option);
}

bool LeadsIntoStockFirmware(const LoadOption& option) {
  const auto file = FindDevicePathNode(option.DevicePaths, efi::DevicePathKind::FirmwareFile);
  return file && ByteReader(file->Data()).Read<Guid>() != kShellFile;
}

bool IsForRemovableMedium(const LoadOption& option) {
  return option.Description.starts_with(kRemovablePrefix);
}

bool StandsFor(const LoadOption& option, const BootMedium& medium) {
  return SameBytes(option.FirstDevicePath(), medium.DevicePath) &&
         (!IsForRemovableMedium(option) || option.Description == medium.Description);
}

// The boot options while they are brought up to date. Each step goes on after a failed write.
class OptionList {
 public:
  void RemoveStale(const std::vector<BootMedium>& media) {
    const auto isStale = [&](const LoadOption& option) {
      const auto isPresent = [&](const BootMedium& medium) { return StandsFor(option, medium); };
      return LeadsIntoStockFirmware(option) ||
             (IsForRemovableMedium(option) && std::ranges::none_of(media, isPresent));
    };
    for (const uint16_t number : std::vector(numbers_)) {
      if (OptionIs(number, isStale)) Remove(number);
    }
  }

  void AddUnlessListed(const BootMedium& medium) {
    const auto matches = [&](const LoadOption& option) { return StandsFor(option, medium); };
    if (std::ranges::any_of(numbers_, [&](uint16_t number) { return OptionIs(number, matches); }))
      return;
    uint16_t number = 0;
    while (std::ranges::binary_search(numbers_, number)) ++number;
    KeepFirstFailure(
        result_,
        WriteNumberedVariable(
            kBoot, number,
            SerializeLoadOption({efi::kLoadOptionActive, medium.Description, medium.DevicePath})));
    numbers_.insert(std::ranges::lower_bound(numbers_, number), number);
    order_.push_back(number);
  }

  // By default, removable media come after everything else.
  Status Store() {
    std::vector<uint16_t> defaults;
    for (const bool removable : {false, true}) {
      std::ranges::copy_if(numbers_, std::back_inserter(defaults), [&](uint16_t number) {
        return OptionIs(number, IsForRemovableMedium) == removable;
      });
    }
    KeepFirstFailure(result_, kBootOrderVariable.Update(BytesOfRange(order_), efi::kStoredRuntime));
    KeepFirstFailure(result_,
                     kDefaultBootOrderVariable.Update(BytesOfRange(defaults), efi::kVolatileBoot));
    return result_;
  }

 private:
  void Remove(uint16_t number) {
    KeepFirstFailure(result_, WriteNumberedVariable(kBoot, number, {}));
    std::erase(numbers_, number);
    std::erase(order_, number);
    for (const uint16_t key : ListNumbers(kKey)) {
      const Buffer value = ReadNumberedVariable(kKey, key);
      if (ByteReader(value).Read<efi::KeyOption>().BootOption == number)
        KeepFirstFailure(result_, WriteNumberedVariable(kKey, key, {}));
    }
  }

  std::vector<uint16_t> numbers_ = ListNumbers(kBoot);
  std::vector<uint16_t> order_ = ParseOrder(kBootOrderVariable.Value());
  Status result_ = Status::Success;
};

}  // namespace

Status InstallBootOptions() {
  const std::vector<BootMedium> media = FindBootMedia();
  OptionList options;
  options.RemoveStale(media);
  for (const BootMedium& medium : media) options.AddUnlessListed(medium);
  Status result = options.Store();
  KeepFirstFailure(result, kDefaultDriverOrderVariable.Update(BytesOfRange(ListNumbers(kDriver)),
                                                              efi::kVolatileBoot));
  return result;
}

}  // namespace qorv::board
