#include "engine/boot/boot_keys.h"

#include "engine/boot/option_family.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/load_option.h"

namespace qorv {

std::vector<BootHotKeyEntry> gBootHotKeys;

namespace {

struct Modifier {
  uint32_t OptionBit;
  uint32_t ShiftBits;
};

constexpr Modifier kModifiers[] = {
    {efi::KeyOption::kShift, efi::kLeftShift | efi::kRightShift},
    {efi::KeyOption::kControl, efi::kLeftControl | efi::kRightControl},
    {efi::KeyOption::kAlt, efi::kLeftAlt | efi::kRightAlt},
    {efi::KeyOption::kLogo, efi::kLeftLogo | efi::kRightLogo},
    {efi::KeyOption::kMenu, efi::kMenuKey},
    {efi::KeyOption::kSysReq, efi::kSysReq},
};

// Some writers store the record as their compiler pads it, with two bytes in front of the keys.
constexpr size_t kRecordPadding = 2;

std::optional<BootHotKeyEntry> ParseKeyOption(ByteSpan bytes) {
  ByteReader in(bytes);
  const auto option = in.Read<efi::KeyOption>();
  const size_t keyCount = option.KeyData >> efi::KeyOption::kKeyCountShift;
  if (in.Remaining() == keyCount * sizeof(efi::InputKey) + kRecordPadding) in.Skip(kRecordPadding);

  BootHotKeyEntry entry{{}, efi::kShiftStateValid, option.BootOption, option.BootOptionCrc};
  for (const Modifier& modifier : kModifiers) {
    if (option.KeyData & modifier.OptionBit) entry.ShiftState |= modifier.ShiftBits;
  }
  for (size_t i = 0; i < keyCount; ++i) {
    entry.Key.Scan = efi::ScanCode(ToUnderlying(entry.Key.Scan) | in.Le16());
    entry.Key.Character |= in.Le16();
  }
  if (!in.Ok()) return std::nullopt;
  return entry;
}

bool NamesCurrentOption(const BootHotKeyEntry& entry) {
  const Buffer option = ReadNumberedVariable(gBootFamily.Prefix, entry.Option);
  uint32_t crc = 0;
  return option && Succeeded(gBootServices->CalculateCrc32(option.data(), option.size(), &crc)) &&
         crc == entry.OptionCrc;
}

void AnnounceKeySupport() {
  uint32_t attributes = efi::kVolatileRuntime;
  const uint32_t support = kBootOptionSupportVariable.ReadAs<uint32_t>(&attributes).value_or(0);
  IgnoreStatus(
      kBootOptionSupportVariable.WriteAs(support | efi::kBootOptionSupportKey, attributes));
}

}  // namespace

void LoadBootKeyOptions() {
  gBootHotKeys.clear();
  AnnounceKeySupport();
  for (const ListedVariable& variable : ListVariables()) {
    if (NumberOfVariable(variable, kKeyOptionPrefix)) AddBootKeyOption(variable.Name);
  }
}

void AddBootKeyOption(const std::u16string& variableName) {
  const auto entry = ParseKeyOption(Variable{variableName.c_str(), efi::kGlobalVariable}.Value());
  if (entry && NamesCurrentOption(*entry)) gBootHotKeys.push_back(*entry);
}

}  // namespace qorv
