#include "engine/post/post_screen.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/boot_logo.h"
#include "engine/post/console_watch.h"
#include "engine/post/post_manager.h"
#include "engine/post/post_state.h"
#include "engine/screen/bgrt.h"
#include "engine/screen/display_modes.h"
#include "engine/screen/image_drawing.h"
#include "engine/screen/post_messages.h"
#include "engine/screen/progress_bar.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "engine/security/passwords.h"
#include "engine/session/platform_languages.h"
#include "platform/efi/hii_font.h"
#include "platform/volume_files.h"
#include "platform/volume_section.h"

namespace qorv {
namespace {

bool IsLargerThanGeometry(TextSize size) {
  return size.Columns > TextColumns && size.Rows > TextRows;
}

void FitGeometryToConsole() {
  const std::optional<TextSize> console = ConsoleTextSize();
  if (!console) {
    UseFallbackTextGeometry();
  } else if (console->Columns < TextColumns && console->Rows < TextRows) {
    RepackScreenRows(console->Columns);
    SetTextGeometry(*console);
  } else if (IsLargerThanGeometry(*console) && !gPostQuietBoot) {
    ResetTextConsole();
  }
}

void ShowLogoScreen() {
  gBootFlowState = BOOT_FLOW_STATE_QUIET_LOGO;
  SetConsoleScreenMode(ConsoleScreenMode::Graphics);
  CallHook<DrawPostLogo>(HOOK_DRAW_POST_LOGO);
  gProgressBar.Drawable = true;
  if (gProgressBar.Active) IgnoreStatus(StepProgressBar());
}

void ShowTextScreenUnlessQuiet() {
  if (IsLogoScreenShown()) return;
  ClearGraphicsScreen();
  InvalidateBgrtTable();
  ComposePostScreen();
}

// Draws the badge into the top left corner of the text area and returns the rows that it covers.
size_t DrawBadge() {
  if (gPostGraphicsOutput == nullptr) return 0;
  const Buffer badge = ReadFvFileRawSection(kBadgeFile);
  if (!badge) return 0;

  const Resolution screen = GetGopResolution();
  const size_t left = Less(screen.Width, TextColumns * efi::kGlyphWidth) / 2;
  const size_t top = Less(screen.Height, TextRows * efi::kGlyphHeight) / 2;
  Resolution size;
  IgnoreStatus(DrawImageAt(badge, Placement::TopLeft, left, top, ModeChange::Forbidden, &size));
  InvalidateBgrtTable();
  return (size.Height + efi::kGlyphHeight - 1) / efi::kGlyphHeight;
}

}  // namespace

Buffer ReadFvFileRawSection(const Guid& file) {
  return FindVolumeSection(file, efi::SectionType::Raw);
}

void ShowSignOnScreen() {
  gConsoleControl = ArrivedConsoleControl();
  UpdatePlatformLang();
  gPostQuietBoot = GetQuietBootMode() != QuietBootMode::Off;

  const bool hasConsole = gSystemTable->ConOut != nullptr;
  if (hasConsole) FitGeometryToConsole();
  if (HasGraphicsOutputArrived() && gPostQuietBoot) ShowLogoScreen();
  if (!hasConsole) return;
  ShowTextScreenUnlessQuiet();
  CallHook(HOOK_AFTER_SIGN_ON_SCREEN);
}

void ComposePostScreen() {
  if (gSystemTable->ConOut == nullptr) return;
  const bool duringPost = gBootFlowState < BOOT_FLOW_STATE_BOOT_MENU;
  if (duringPost) gBootFlowState = BOOT_FLOW_STATE_POST_SCREEN;

  SetConsoleScreenMode(ConsoleScreenMode::Text);
  if (const std::optional<TextSize> console = ConsoleTextSize(); !console) {
    UseFallbackTextGeometry();
  } else if (IsLargerThanGeometry(*console)) {
    ResetTextConsole();
  }
  ClearConsole();
  if (!duringPost) return InvalidateBgrtTable();

  MakeRoomForPostMessage(DrawBadge());
  CallHook(HOOK_AFTER_POST_SCREEN);
}

void LeaveQuietBoot() {
  gPostQuietBoot = false;
  ClearGraphicsScreen();
  InvalidateBgrtTable();
}

PixelImage CaptureGraphicsScreen() {
  LocatePostGraphicsOutput();
  return IsLogoScreenShown() ? ReadWholeScreen() : PixelImage();
}

void ShowCapturedScreen(const PixelImage& capture) {
  if (capture) {
    SetConsoleScreenMode(ConsoleScreenMode::Graphics);
    if (capture.Size() != GetGopResolution()) SelectClosestGopMode(capture.Size());
    // Tab may have taken the logo away meanwhile.
    if (gPostQuietBoot) WriteWholeScreen(capture);
  }
  if (gSystemTable->ConOut != nullptr) ShowTextScreenUnlessQuiet();
}

}  // namespace qorv
