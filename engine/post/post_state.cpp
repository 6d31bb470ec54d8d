#include "engine/post/post_state.h"

namespace qorv {

BootFlowState gBootFlowState = BOOT_FLOW_STATE_START;
BootFlowCondition gBootFlowCondition = BootFlowCondition::None;
bool gEnterSetupRequest = false;
bool gInSetup = false;
bool gStayInSetup = false;
size_t gHandshakeDepth = 0;
uint32_t gSetupStartPage = 0;
Event gPostTimeoutTimer;

BootFlowCondition ReadBootFlow() {
  return kBootFlowVariable.ReadAs<BootFlowCondition>().value_or(BootFlowCondition::None);
}

Status WriteBootFlow(BootFlowCondition condition) {
  return kBootFlowVariable.WriteAs(condition, efi::kVolatileBoot);
}

void StopPostTimeoutTimer() { gPostTimeoutTimer.Close(); }

}  // namespace qorv
