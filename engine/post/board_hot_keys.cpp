#include "engine/post/board_hot_keys.h"

#include "engine/keys/key_map.h"
#include "engine/post/platform_settings.h"
#include "generated/setup_layout.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

// Gives what is to be done for a key that it claims, else null.
using BoardHotKeyChecker = BootFlowCallback (*)(const SetupKeyRecord& key);

constexpr PostKey kHiddenModeKey{efi::ScanCode::F4};
constexpr uint16_t kHiddenModePresses = 5;
constexpr uint8_t kHiddenModePostCode = 0xC4;
// Long enough to be seen on a POST-code display.
constexpr int kPostCodeRepeats = 0x4000;

uint16_t gHiddenKeyCount = 0;

void EnterHiddenMode() {
  for (int i = 0; i < kPostCodeRepeats; ++i) WritePort8(kPostCodePort, kHiddenModePostCode);
  IgnoreStatus(StoreSetupByte(SetupLayout::kHiddenMode, 1));
  gEnterSetupRequest = true;
}

BootFlowCallback CheckBoardHiddenHotKey(const SetupKeyRecord& key) {
  if (gHiddenKeyCount == kHiddenModePresses || !KeyMatches(key, kHiddenModeKey)) return nullptr;
  if (++gHiddenKeyCount == kHiddenModePresses) EnterHiddenMode();
  return nullptr;
}

constexpr BoardHotKeyChecker BoardHotKeyCheckerList[] = {CheckBoardHiddenHotKey};

}  // namespace

bool RunBoardHotKeyCheckers(const SetupKeyRecord& key) {
  for (const BoardHotKeyChecker checker : BoardHotKeyCheckerList) {
    if (const BootFlowCallback callback = checker(key)) {
      SetBoardHotKeyCallback(callback);
      return true;
    }
  }
  return false;
}

}  // namespace qorv
