// A special control stands for an item of a generated list, such as the boot options. Its
// SUPPRESS_IF or GRAY_OUT_IF compares a question of a special variable with the item's number.
#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

inline constexpr uint16_t kNotSpecialControl = 0xFFFE;
// The control is the template from which one copy for each item is made.
inline constexpr uint16_t kSpecialTemplate = 0xFFFF;

// Bits of the `Kind` of an entry of gSpecialVariableList: what its controls stand for.
enum SpecialEntryFlags : uint32_t {
  SPECIAL_ENTRY_LIST = 0x1,
  SPECIAL_ENTRY_VOLUME_FILE = 0x2,     // a program: the firmware-volume file of the entry's GUID
  SPECIAL_ENTRY_FILE_PATHS = 0x4,      // a program: the entry's name holds its paths, parted by "|"
  SPECIAL_ENTRY_CALLBACK_FIRST = 0x8,  // the driver is asked to fill the list
};

enum class SpecialListKind : uint32_t {
  BootOptions = 1,
  Actions = 2,
  DriverEntries = 3,
  Languages = 5,
  LegacyDevices = 7,
  SecureDrives = 8,
  FormSets = 14,
  HealthDrivers = 16,
  HealthControllers = 17,
  DriverOptions = 18,
};

inline SpecialListKind ListKindOf(const SetupVariableRecord& entry) {
  return SpecialListKind{entry.VarstoreId};
}

// The variable of the question that the control's outermost condition tests; 0 when there is none.
uint32_t GetConditionQuestionVarIndex(const SetupControlRecord& control);

struct SpecialCondition {
  efi::IfrOpHeader* Comparison = nullptr;  // EQ_ID_VAL or EQ_ID_VAL_LIST
  uint32_t VariableIndex = 0;
  // Of gSpecialVariableList: `VarstoreId` says which list it is.
  const SetupVariableRecord* Entry = nullptr;

  explicit operator bool() const { return Comparison != nullptr; }
  uint16_t Item() const;
  // For a ControlCopy's own opcodes.
  void SetItem(uint16_t item) const;
};

// The first of the control's conditions that tests a special variable.
SpecialCondition FindSpecialCondition(const SetupControlRecord& control);

// The item's number, or kNotSpecialControl. `entry` is only written for a special control.
uint16_t GetSpecialControlValue(const SetupControlRecord& control,
                                const SetupVariableRecord** entry = nullptr);

}  // namespace qorv
