// Whatever the operating system has left in the variables. An input is a series of variables, each
// an ASCII name, a vendor GUID, a 16-bit size and the value; an empty value deletes the variable.

#include <algorithm>

#include "board/loader.h"
#include "engine/boot/boot_options.h"
#include "engine/session/defaults.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/user_defaults.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/text.h"
#include "setupapp/model/screen.h"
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

// The board writes some variables at every start, but cannot be relied on to.
void StartWith(ByteSpan input) {
  Plant(input);
  StartDriver();
  Plant(input);
}

void RunBootPhase() {
  StartMachine([] { IgnoreStatus(board::RunBootPhase()); });
}

void UseSetupWithoutScreens() {
  AgreeToAllPopups();
  IgnoreStatus(EnumerateLoadOptions());
  if (Failed(PrepareSetupSession())) return;
  for (const SetupPageRecord* page : gPageList) {
    for (const SetupControlRecord& control : PageControls(*page)) ReadControl(control);
  }
  LoadDefaultsAndSave();
}

void Run(ByteSpan input) {
  StartWith(input);
  UseSetupWithoutScreens();
}

// POST tries the boot options, none of which starts, and falls into setup.
void Tour(ByteSpan input) {
  StartWith(input);
  RunBootPhase();
  const auto inSetup = [] { return gShownScreen != nullptr; };
  if (!RunUntil(inSetup, kLongestPost)) Strike({ScanCode::F1, kEnter, kEnter, kEnter});
  Settle();
  for (int tab = 0; tab < kTabsOfATour; ++tab) Strike({ScanCode::Right});
  Strike({ScanCode::F5, kEnter, ScanCode::F10, kEnter});
}

// The store of a machine that has been in use.
void Prepare() {
  AttachVolume("disk", {.Attachment = Bus::Sata});
  AttachVolume("stick");
  InNewBoot([] { Run({}); });
}

// Seeds: the variables that exist, and those that the driver looks for in vain.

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
  if (Succeeded(status)) {
    WriteHostFile(file, Encode(variable, {static_cast<const uint8_t*>(data), *size}));
  } else if (!exists(file)) {
    WriteHostFile(file, Encode(variable, Input(std::clamp(*size, kShortestGuess, kLongestGuess))));
  }
  return status;
}

std::vector<Input> Seeds() {
  for (const auto road : {Tour, Run}) {
    InNewBoot([road] {
      gGetVariable = std::exchange(gRuntimeServices->GetVariable, NoteSeed);
      road({});
    });
  }
  std::vector<Input> seeds(1);
  for (const auto& file : std::filesystem::directory_iterator(SeedFolder())) {
    seeds.push_back(ReadHostFile(file));
    seeds.front().insert(seeds.front().end(), seeds.back().begin(), seeds.back().end());
  }
  return seeds;
}

const bool kRegistered = RegisterFuzzTarget({.Name = "variables",
                                             .Seeds = Seeds,
                                             .Prepare = Prepare,
                                             .Run = Run,
                                             .Tour = Tour,
                                             .OwnProcess = true});

}  // namespace
}  // namespace qorv::test
