#pragma once

#include "engine/post/boot_flow.h"
#include "platform/protocols/key_code_input.h"

namespace qorv {

// Offers a POST key to the board maker's checkers. True when one of them claimed it, and so said
// what BootFlowCondition::BoardHotKey does.
bool RunBoardHotKeyCheckers(const SetupKeyRecord& key);

}  // namespace qorv
