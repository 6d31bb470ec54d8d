#include "engine/post/post_notice.h"

#include <array>

#include "engine/post/platform_settings.h"
#include "engine/post/post_state.h"
#include "engine/screen/bgrt.h"
#include "generated/setup_layout.h"
#include "platform/handles.h"
#include "platform/protocols/post_notice.h"

namespace qorv {
namespace {

constexpr Variable kCmosFailFlag{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};
constexpr size_t kCmosFailureUnseen = 1;
constexpr uint8_t kNoticeModeOff = 2;

void CollectNotices(PostNoticeProtocol& notice) {
  if (ReadBootFlow() != BootFlowCondition::FastBoot) return notice.Collect();
  if (StoredSetupByte(SetupLayout::kPostNoticeOnFastBoot) != 0 &&
      StoredSetupByte(SetupLayout::kPostNoticeMode) != kNoticeModeOff) {
    notice.Collect();
  }
  notice.HasError = 0;
}

void ShowNotice(PostNoticeProtocol& notice) {
  ClearGraphicsScreen();
  InvalidateBgrtTable();
  uint8_t enterSetup = 0;
  const Status answer = notice.Show(&enterSetup);
  if (static_cast<uint32_t>(answer) != PostNoticeProtocol::kEnterSetup && enterSetup != 1) return;

  gEnterSetupRequest = true;
  gBootFlowCondition = BootFlowCondition::None;
  IgnoreStatus(WriteBootFlow(BootFlowCondition::None));
}

void AcknowledgeCmosFailure() {
  auto flags = kCmosFailFlag.ReadAs<std::array<uint8_t, 2>>();
  if (!flags || (*flags)[kCmosFailureUnseen] != 1) return;
  (*flags)[kCmosFailureUnseen] = 0;
  IgnoreStatus(kCmosFailFlag.WriteAs(*flags, efi::kStoredRuntime));
}

}  // namespace

void RunPostNotice() {
  auto* notice = LocateProtocol<PostNoticeProtocol>();
  if (notice == nullptr) return;

  CollectNotices(*notice);
  const auto* runner = LocateProtocol<PostNoticeRunnerProtocol>();
  if (runner != nullptr && Succeeded(runner->Prepare(notice)) &&
      (notice->HasError == 1 || notice->HasMessage == 1)) {
    ShowNotice(*notice);
  }
  AcknowledgeCmosFailure();
}

}  // namespace qorv
