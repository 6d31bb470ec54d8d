#pragma once

#include "engine/post/post_state.h"

namespace qorv {

struct BootFlowRecord;
using BootFlowCallback = Status (*)(const BootFlowRecord& record);

// What one boot-flow condition does.
struct BootFlowRecord {
  BootFlowCondition Condition;
  // The setup page, by its form set's class and its form id. Class 0 is no page.
  uint16_t PageClass = 0;
  uint16_t PageSubClass = 0;
  uint16_t FormId = 0;
  StringId MessageToken = kNoString;
  uint16_t MessageTimeout = 0;  // seconds; with 0 the message stays
  bool GotoPage = false;
  bool KeepCallbackStatus = true;  // false: POST stays in setup
  bool NotStarted = false;         // with nothing to boot, POST tries again
  bool LaunchDefaultBoot = false;  // with nothing to boot, removable media and the shell are tried
  bool NoSetup = false;
  BootFlowCallback Callback = nullptr;
};

// Carries out the condition that "TPMBootFlow" or "BootFlow" asks for. Unsupported tells the caller
// to stay in setup, NotStarted that the wait for keys is over.
Status ProcessBootFlow();
Status CarryOutBootFlow(const BootFlowRecord& record);
// For when no boot option is left. NotStarted tells the caller to try again.
Status RunBootFlowFallback();
// Requests setup at the record's page, if there is such a page.
void GotoPageByClass(const BootFlowRecord& record);
// Says what BootFlowCondition::BoardHotKey does.
void SetBoardHotKeyCallback(BootFlowCallback callback);

}  // namespace qorv
