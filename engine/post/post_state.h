#pragma once

#include "platform/event.h"
#include "platform/protocols/post_manager.h"
#include "platform/variable.h"

namespace qorv {

// What the rest of POST is to do instead of the ordinary boot. Other modules ask for one through
// "BootFlow" or "TPMBootFlow"; the boot-flow table says what each one does.
enum class BootFlowCondition : uint32_t {
  None = 0,
  Error = 1,
  Recovery = 2,
  FirmwareUi = 4,
  Resume = 5,
  BootMenu = 6,
  FastBoot = 7,
  OsRequestedUpdate = 9,
  BootHotKey = 0xA,
  PlatformRecovery = 0xB,
  BoardHotKey = 0x1005,
  BoardPage1 = 0xA001,
  BoardPage2 = 0xA002,
};

inline constexpr Variable kBootFlowVariable{u"BootFlow",
                                            "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};

extern BootFlowState gBootFlowState;
// Asked for by a hot key or a callback, and not yet carried out.
extern BootFlowCondition gBootFlowCondition;
extern bool gEnterSetupRequest;
extern bool gInSetup;
// Leaving setup enters it again.
extern bool gStayInSetup;
// The number of ProcessPostAndBoot calls that are under way.
extern size_t gHandshakeDepth;
// The position in gPageList of the page that setup opens first.
extern uint32_t gSetupStartPage;
// A board's own POST timer; the engine stops it before setup and before booting.
extern Event gPostTimeoutTimer;

// Whether setup or a condition has been asked for.
inline bool IsPostRequestPending() {
  return gEnterSetupRequest || gBootFlowCondition != BootFlowCondition::None;
}

// None when "BootFlow" cannot be read.
BootFlowCondition ReadBootFlow();
Status WriteBootFlow(BootFlowCondition condition);

void StopPostTimeoutTimer();

}  // namespace qorv
