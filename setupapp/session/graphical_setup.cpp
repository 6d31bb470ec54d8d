#include "setupapp/session/graphical_setup.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/startup/enter_setup.h"
#include "engine/variables/variable_cache.h"
#include "gui/runtime/application.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/font_table.h"
#include "platform/handles.h"
#include "platform/protocols/image_resource.h"
#include "platform/scope_exit.h"
#include "platform/services.h"
#include "platform/volume_files.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/post_popups.h"
#include "setupapp/dialogs/progress_box.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/keyboard/keyboard_bridge.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/model/event_handler.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/advanced_mode.h"
#include "setupapp/session/pointer_device.h"
#include "setupapp/theme/theme.h"
#include "setupapp/upcalls.h"

namespace qorv {

efi::GraphicsOutputProtocol* gGuiGraphicsOutput;

namespace {

// The hand-off block that begins the list.
struct HandOffInformation {
  uint16_t Type;
  uint16_t Length;
  uint32_t Reserved;
  uint32_t Version;
  BootMode Mode;
};

uint32_t gGuiDisplayMode;

void SetDisplayMode(uint32_t mode) {
  if (gGuiGraphicsOutput->Mode->Mode == mode) return;
  IgnoreStatus(gGuiGraphicsOutput->SetMode(gGuiGraphicsOutput, mode));
}

void AdoptDisplayMode() {
  const efi::GraphicsModeInfo& info = *gGuiGraphicsOutput->Mode->Info;
  gGuiDisplayMode = gGuiGraphicsOutput->Mode->Mode;
  gGuiScaleX = static_cast<float>(info.HorizontalResolution) / kGuiDesignWidth;
  gGuiScaleY = static_cast<float>(info.VerticalResolution) / kGuiDesignHeight;
}

void ClearDisplay() {
  const efi::GraphicsModeInfo& info = *gGuiGraphicsOutput->Mode->Info;
  efi::BltPixel black = 0;
  IgnoreStatus(gGuiGraphicsOutput->Blt(gGuiGraphicsOutput, &black, efi::BltOperation::VideoFill, 0,
                                       0, 0, 0, info.HorizontalResolution, info.VerticalResolution,
                                       0));
}

void BuildSharedScreens() {
  BuildScreen(gBlankScreenNode, FullScreenRoot().Styled(Background(theme::kBlack)));
  BuildFrontPage();
  BuildConfirmPopup();
  PrepareBootScreens();
  BuildProgressBox();
  gCurrentPage = gBlankScreenNode;
  gPageClockRunning = true;
}

void RunSetupScreens() {
  LoadGuiResourceFiles();
  BuildSharedScreens();
  const GraphicalPostPopups popups;

  if (gBootFlowState == BOOT_FLOW_STATE_BOOT_MENU) {
    gEnterSetupRequest = false;
    RunBootMenuScreen();
    gEnterSetupRequest = true;
  }
  gBootFlowState = BOOT_FLOW_STATE_IN_SETUP;
  const BootMode mode = CurrentBootMode();
  if (mode == BootMode::FlashUpdate || mode == BootMode::Recovery) {
    EnterLumoFlash();
  } else if (!EnterAdvancedMode()) {
    return;
  }
  GetGuiApplication().Run();
}

void FreeSetupScreens() {
  ReleaseOnScreenKeyboard();
  ClosePointerDevice();
  ForgetFormPages();
  FreeAllScreens();
  GetDesktop().Close();
  ClearFontTable();
}

Status RunOnDisplay() {
  const efi::GraphicsModeInfo& info = *gGuiGraphicsOutput->Mode->Info;
  RETURN_IF_ERROR(OpenPointerDevice(static_cast<int>(info.HorizontalResolution),
                                    static_cast<int>(info.VerticalResolution)));
  const ScopeExit freeScreens(FreeSetupScreens);

  auto* images = LocateProtocol<ImageResourceProtocol>();
  if (images) IgnoreStatus(images->LoadSet(&kGuiImageFile));
  const Status status = GetDesktop().Open(*gGuiGraphicsOutput);
  if (!Failed(status)) RunSetupScreens();
  if (images) IgnoreStatus(images->ReleaseSet(&kGuiImageFile));
  ClearDisplay();
  return status;
}

}  // namespace

void SetGuiDisplayMode() {
  if (!gGuiGraphicsOutput) return;
  for (uint32_t mode = 0; mode < gGuiGraphicsOutput->Mode->MaxMode; ++mode) {
    size_t size = 0;
    PoolPtr<efi::GraphicsModeInfo> info;
    if (Failed(gGuiGraphicsOutput->QueryMode(gGuiGraphicsOutput, mode, &size, OutPtr(info))))
      return;
    if (info->HorizontalResolution == kGuiDesignWidth) return SetDisplayMode(mode);
  }
}

void RepaintAfterOtherOutput() {
  SetDisplayMode(gGuiDisplayMode);
  GetCompositor().Invalidate(GetCompositor().GetScreenRect());
}

BootMode CurrentBootMode() {
  const auto* first =
      static_cast<const HandOffInformation*>(gSystemTable->FindTable(efi::kHobListTable));
  return first && first->Length >= sizeof *first ? first->Mode : BootMode::Normal;
}

Status RunGraphicalSetup(efi::Handle /*image*/, efi::SystemTable* /*systemTable*/) {
  gGuiGraphicsOutput = LocateProtocol<efi::GraphicsOutputProtocol>();
  if (!gGuiGraphicsOutput) return Status::NotFound;
  SetGuiDisplayMode();
  AdoptDisplayMode();
  RETURN_IF_ERROR(RunOnDisplay());

  if (std::exchange(gGuiSessionPrepared, false)) IgnoreStatus(TeardownSetupEngine(Status::Success));
  if (gResetAfterSetup) {
    CallHook(HOOK_BEFORE_SETUP_RESET);
    ResetSystem(efi::ResetType::Warm);
  }
  return Status::Success;
}

}  // namespace qorv
