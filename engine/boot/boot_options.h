// The tables of the Boot#### and Driver#### options.
#pragma once

#include <string>
#include <vector>

#include "platform/efi/load_option.h"
#include "platform/status.h"
#include "platform/variable.h"

namespace qorv {

struct LegacyDevice {
  uint16_t BbsIndex;
  std::u16string Name;
};

struct BootOptionEntry {
  uint16_t Number = 0;
  std::u16string VariableName;  // as its writer spelled it
  uint32_t Attributes = 0;
  std::u16string Description;
  std::vector<uint8_t> DevicePath;  // always well formed
  std::vector<uint8_t> OptionalData;

  // A legacy option stands for a group of devices, whose order is a record of "LegacyDevOrder".
  uint32_t LegacyGroupOffset = 0;
  std::vector<LegacyDevice> LegacyDevices;

  bool IsActive() const { return (Attributes & efi::kLoadOptionActive) != 0; }
  bool IsHidden() const { return (Attributes & efi::kLoadOptionHidden) != 0; }
  bool IsLegacy() const;
  Variable Stored() const { return {VariableName.c_str(), efi::kGlobalVariable}; }
};

// In the order in which the firmware lists the variables. Deleting an option moves the entries.
extern std::vector<BootOptionEntry> gBootOptions;
extern std::vector<BootOptionEntry> gDriverOptions;

// Numbers that no option has. In the cached orders they hold the place of whatever is disabled.
extern uint16_t gUnusedBootOptionNumber;
extern uint16_t gUnusedDriverOptionNumber;

// Builds both tables and the boot hot keys, and stores both orders in their canonical form.
Status EnumerateLoadOptions();

// Null when no option has the number.
BootOptionEntry* FindBootOption(uint16_t number);
BootOptionEntry* FindDriverOption(uint16_t number);

// The legacy option whose devices the setup pages show, or null.
extern BootOptionEntry* gCurrentBootOption;

// Selects the n-th legacy option that is not hidden, when there is one.
void SelectLegacyBootOption(size_t n);

// Puts the number of the selected option's devices where the setup pages count them.
void PublishLegacyGroupSize();

}  // namespace qorv
