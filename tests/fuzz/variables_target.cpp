// Whatever the operating system has left in the variables. An input is a series of variables, each
// an ASCII name, a vendor GUID, a 16-bit size and the value; an empty value deletes the variable.
// A value without a name goes straight to the parsers, which is a thousand times faster.

#include <algorithm>

#include "board/loader.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/delete_options.h"
#include "engine/boot/device_names.h"
#include "engine/boot/image_loading.h"
#include "engine/boot/legacy_order.h"
#include "engine/session/defaults.h"
#include "engine/session/list_entries.h"
#include "engine/session/platform_languages.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/form_data.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/load_option.h"
#include "platform/nvar_store.h"
#include "platform/text.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/model/screen.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/setup_session.h"
#include "tests/fuzz/used_machine.h"
#include "tests/fuzz/variables_seeds.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

constexpr int kTabsOfATour = 8;
constexpr Duration kLongestPost = 10s;

void ParseAsAnything(ByteSpan value) {
  const NvarStore store = NvarInitStore(value);
  RequireReadable(NvarGetVariable(store, SetupLayout::kName, SetupLayout::kGuid).value_or(value));
  for (auto record = NvarFirstRecord(store); record; record = NvarNextRecord(store, *record))
    RequireReadable(NvarIterate(store, *record));
  if (const auto option = ParseLoadOption(value)) {
    DevicePathToShortText(option->FirstDevicePath());
    DevicePathToText(option->FirstDevicePath());
    DevicePathToBootName(option->FirstDevicePath(), 0, {});
  }
  ParseLegacyDevOrder(value);
  ParseChangeLog(value);
}

// Whether any variable was written.
bool Plant(ByteSpan input) {
  bool planted = false;
  for (ByteReader in(input); !in.AtEnd();) {
    const std::u16string name = Widen(in.AsciiString());
    const Variable variable{name.c_str(), in.Read<Guid>()};
    const size_t size = in.Le16();
    if (!in.Ok()) break;
    const ByteSpan value = in.Bytes(std::min(size, in.Remaining()));
    if (name.empty()) {
      ParseAsAnything(Input(value.begin(), value.end()));
      continue;
    }
    Buffer old;
    uint32_t attributes = efi::kStoredRuntime;
    IgnoreStatus(variable.Read(old, &attributes));
    planted |= Succeeded(variable.Write(value, attributes));
  }
  return planted;
}

void ReadBootOptions() {
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    GetBootOptionName(item, ItemOrder::BootOrder);
    IsBootMenuItemDisabled(item, ItemOrder::BootOrder, DisabledBy::CachedOrder);
  }
  for (const BootOptionEntry& option : gBootOptions) {
    GetBootOptionDisplayName(option);
    efi::Handle image = nullptr;
    if (!option.IsLegacy()) IgnoreStatus(LoadBootImage(option.DevicePath, image));
  }
}

// Moves the second entry of each order to the front, and deletes an option.
void EditOrders() {
  constexpr uint32_t kFirstLegacyPlace = LegacyDevOrderRecord::kHeaderSize;
  for (const auto& [order, first] :
       {std::pair{VariableIndex::BootOrder, 0U}, std::pair{VariableIndex::DriverOrder, 0U},
        std::pair{VariableIndex::LegacyDevOrder, kFirstLegacyPlace}}) {
    const auto second = GetVariableValue<uint16_t>(order, first + sizeof(uint16_t));
    IgnoreStatus(SetVariableBytes(order, first, BytesOf(second)));
  }
  if (!gBootOptions.empty()) DeleteBootOption(gBootOptions.back().Number);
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
    SelectLegacyBootOption(0);
    ReadBootOptions();
    ReadAllPages();
    ReadChangeLog();
    EditOrders();
    LoadDefaultsAndSave();
  }
  FreeFormData();
}

void Prepare() {
  FurnishUsedMachine();
  StartDriver();
  AgreeToAllPopups();
  UseSetupWithoutScreens();
  IgnoreStatus(WriteChangeLog({}, {u"A change", u"Another"}));
  RememberVariables();
}

void Run(ByteSpan input) {
  if (!Plant(input)) return;
  UseSetupWithoutScreens();
  RestoreVariables();
}

// POST, or for every other input the boot menu, tries the options and falls into setup.
void Tour(ByteSpan input) {
  FurnishUsedMachine();
  if (!Plant(input) && !input.empty()) return;
  StartMachine([input] {
    StartDriver();
    Plant(input);  // The board writes some variables at every start, but another board may not.
    IgnoreStatus(board::RunBootPhase());
  });
  if (input.size() % 2 != 0) Strike({ScanCode::F8, ScanCode::Down, kEnter});
  const auto inSetup = [] { return gShownScreen != nullptr; };
  if (!RunUntil(inSetup, kLongestPost)) Strike({ScanCode::F1, kEnter, kEnter, kEnter});
  Settle();
  for (int tab = 0; tab < kTabsOfATour; ++tab) Strike({ScanCode::Right});
  Strike({ScanCode::F3, kEscape});  // The favourites.
  Strike({ScanCode::F5, kEnter});   // The defaults.
  Strike({ScanCode::F9});           // The note.
  Settle();
}

std::vector<Input> Seeds() {
  return CollectVariableSeeds({[] { Tour({}); }, Prepare});
}

const bool kRegistered = RegisterFuzzTarget({.Name = "variables",
                                             .Seeds = Seeds,
                                             .Prepare = Prepare,
                                             .Run = Run,
                                             .Tour = Tour,
                                             .KeepsMemory = true});

}  // namespace
}  // namespace qorv::test
