// Whatever the operating system has left in the variables. An input is a series of variables, each
// an ASCII name, a vendor GUID, a 16-bit size and the value; an empty value deletes the variable.

#include <algorithm>

#include "board/loader.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/device_names.h"
#include "engine/session/defaults.h"
#include "engine/session/list_entries.h"
#include "engine/session/platform_languages.h"
#include "engine/variables/form_tables.h"
#include "forms/form_data.h"
#include "platform/byte_reader.h"
#include "platform/text.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/model/screen.h"
#include "tests/boot/fake_devices.h"
#include "tests/firmware/file_systems.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/setup_session.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

constexpr int kTabsOfATour = 8;
constexpr Duration kLongestPost = 10s;
// For the size of a variable that does not exist.
constexpr size_t kShortestGuess = 1;
constexpr size_t kLongestGuess = 64;

void Plant(ByteSpan input) {
  for (ByteReader in(input); !in.AtEnd();) {
    const std::u16string name = Widen(in.AsciiString());
    const Variable variable{name.c_str(), in.Read<Guid>()};
    const size_t size = in.Le16();
    if (!in.Ok()) return;
    Buffer old;
    uint32_t attributes = efi::kStoredRuntime;
    IgnoreStatus(variable.Read(old, &attributes));
    IgnoreStatus(variable.Write(in.Bytes(std::min(size, in.Remaining())), attributes));
  }
}

// A machine that has been in use: drives, and options of every kind, none of which starts.
void Furnish() {
  enum : uint16_t { kLegacyDisks = 0x100, kFile, kOnStick, kDriver };
  constexpr uint16_t kGroupOfTwoSize = 6;
  [[maybe_unused]] static auto* const disk = new FakeSataDisk;
  [[maybe_unused]] static auto* const bios = new FakeLegacyBios;
  AttachVolume("disk", {.Attachment = Bus::Sata});
  const ByteSpan stick = DevicePathOf(AttachVolume("stick").Handle);

  StoreOption(kLegacyDisks, kActive, FakeLegacyBios::OptionPath(efi::BbsDeviceType::HardDisk));
  StoreOption(kFile);
  StoreOption(kOnStick, kActive, FileNode(u"\\none.efi", stick), BytesOf(kDriver));
  StoreOption(kDriver, kActive, FileNode(u"\\none.efi"), {}, u"Driver");
  StoreOrder({kOnStick, kLegacyDisks, kFile});
  StoreOrder({ToUnderlying(efi::BbsDeviceType::HardDisk), 0, kGroupOfTwoSize, 1, 2},
             kLegacyDevOrderVariable);
  const efi::KeyOption key{.KeyData = 1U << efi::KeyOption::kKeyCountShift, .BootOption = kFile};
  IgnoreStatus(
      WriteNumberedVariable(u"Key", 0, ByteWriter().Write(key).Le16(0).Le16(u'k').Span()));
}

void ReadBootOptions() {
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    GetBootOptionName(item, ItemOrder::BootOrder);
    IsBootMenuItemDisabled(item, ItemOrder::BootOrder, DisabledBy::CachedOrder);
  }
  for (const BootOptionEntry& option : gBootOptions) {
    GetBootOptionDisplayName(option);
    DevicePathToShortText(option.DevicePath);
    DevicePathToText(option.DevicePath);
  }
}

void ReadAllPages() {
  for (const SetupPageRecord* page : gPageList) {
    for (const SetupControlRecord& control : PageControls(*page)) {
      ReadControl(control);
      if (IsLoggedQuestion(control)) LoggedValueOf(control, VariableCache);
      if (IsListTemplate(control))
        ForEachListEntry(control, [](const ListEntry& entry) { ReadControl(*entry.Control); });
    }
  }
}

void UseSetupWithoutScreens() {
  UpdatePlatformLang();
  IgnoreStatus(EnumerateLoadOptions());
  if (Succeeded(PrepareSetupSession())) {
    ReadBootOptions();
    ReadAllPages();
    ReadChangeLog();
    LoadDefaultsAndSave();
  }
  FreeFormData();
}

void Prepare() {
  Furnish();
  StartDriver();
  AgreeToAllPopups();
  UseSetupWithoutScreens();
  IgnoreStatus(WriteChangeLog({}, {u"A change", u"Another"}));
  RememberVariables();
}

void Run(ByteSpan input) {
  Plant(input);
  UseSetupWithoutScreens();
  RestoreVariables();
}

// POST tries the boot options and falls into setup.
void Tour(ByteSpan input) {
  Furnish();
  Plant(input);
  StartDriver();
  Plant(input);  // The board writes some variables at every start, but another board may not.
  StartMachine([] { IgnoreStatus(board::RunBootPhase()); });
  const auto inSetup = [] { return gShownScreen != nullptr; };
  if (!RunUntil(inSetup, kLongestPost)) Strike({ScanCode::F1, kEnter, kEnter, kEnter});
  Settle();
  Strike({ScanCode::F8, kEscape, ScanCode::F7});
  for (int tab = 0; tab < kTabsOfATour; ++tab) Strike({ScanCode::Right});
  Strike({ScanCode::F5, kEnter, ScanCode::F10, kEnter});
}

// The seeds are the variables that the driver reads, and those that it looks for in vain.

decltype(efi::RuntimeServices::GetVariable) gGetVariable;

std::filesystem::path SeedFolder() { return StateFolder() / "seeds"; }

Input Encode(const Variable& variable, ByteSpan value) {
  ByteWriter out;
  out.AsciiString(Narrow(variable.Name)).Write(variable.Vendor).Le16(value.size());
  return out.Bytes(value).Take();
}

Status EFIAPI NoteSeed(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                       void* data) {
  const Status status = gGetVariable(name, vendor, attributes, size, data);
  const Variable variable{name, *vendor};
  const std::filesystem::path file = SeedFolder() / name;
  const bool isFreeNumber = *vendor == efi::kGlobalVariable && IsDecimalDigit(ViewOf(name).end()[-2]);
  if (Succeeded(status)) {
    WriteHostFile(file, Encode(variable, {static_cast<const uint8_t*>(data), *size}));
  } else if (!exists(file) && !isFreeNumber) {
    WriteHostFile(file, Encode(variable, Input(std::clamp(*size, kShortestGuess, kLongestGuess))));
  }
  return status;
}

std::vector<Input> Seeds() {
  const std::function<void()> boots[] = {[] { Tour({}); }, Prepare};
  for (const auto& boot : boots) {
    InNewBoot([&] {
      gGetVariable = std::exchange(gRuntimeServices->GetVariable, NoteSeed);
      boot();
    });
  }
  std::vector<Input> seeds(1);  // The first changes nothing.
  for (const auto& file : std::filesystem::directory_iterator(SeedFolder()))
    seeds.push_back(ReadHostFile(file));
  return seeds;
}

const bool kRegistered = RegisterFuzzTarget({.Name = "variables",
                                             .Seeds = Seeds,
                                             .Prepare = Prepare,
                                             .Run = Run,
                                             .Tour = Tour,
                                             .KeepsMemory = true});

}  // namespace
}  // namespace qorv::test
