// What a statement's opcode and scope contribute to its control record.
#pragma once

#include <vector>

#include "engine/variables/setup_records.h"
#include "forms/ifr/opcodes.h"
#include "forms/parser/varstore_map.h"

namespace qorv {

// Completes `control`, whose handle, opcode and condition are set: its variable, its flags and the
// width and number of its defaults. Returns the defaults as they follow the record's header.
std::vector<uint8_t> ParseQuestionData(SetupControlRecord& control, VarstoreMap& varstores);

// The constant of a DEFAULT or ONE_OF_OPTION opcode; empty when it has none.
ByteSpan ReadIfrDefaultValue(const IfrOpHeader& opcode);

}  // namespace qorv
