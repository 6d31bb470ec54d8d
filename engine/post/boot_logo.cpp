#include "engine/post/boot_logo.h"

#include "engine/post/native_mode.h"
#include "engine/post/post_manager.h"
#include "engine/post/post_screen.h"
#include "engine/screen/bgrt.h"
#include "engine/screen/image_drawing.h"
#include "engine/security/passwords.h"
#include "platform/efi/oem_badging.h"
#include "platform/handles.h"
#include "platform/volume_files.h"

namespace qorv {
namespace {

constexpr Resolution k4KSize{3840, 2160};

constexpr const char16_t* kSetupKeyHint = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr size_t kHintAboveBottom = 60;
constexpr efi::BltPixel kHintColor = 0x989898;

bool Is4KScreen() {
  const Resolution screen = GetGopResolution();
  return screen.Width >= k4KSize.Width || screen.Height >= k4KSize.Height;
}

Status DrawMainLogo() {
  const Buffer logo = ReadFvFileRawSection(kLogoFile);
  if (!logo) return Status::Success;

  gLogoScalingEnabled = GetQuietBootMode() == QuietBootMode::LogoInNativeMode;
  if (gLogoScalingEnabled) SelectDisplayModeFromEdid();
  return DrawImageAt(logo, gLogoScalingEnabled ? Placement::TopCenter : Placement::Center, 0, 0,
                     ModeChange::Allowed);
}

Status DrawBadges(efi::OemBadgingProtocol& badging) {
  Status result = Status::Success;
  for (uint32_t instance = 0;;) {
    PoolPtr<uint8_t> image;
    uint32_t format = 0, placement = 0;
    size_t size = 0, x = 0, y = 0;
    const Status status =
        badging.GetImage(&badging, &instance, &format, OutPtr(image), &size, &placement, &x, &y);
    if (Failed(status) || !image) return result;
    KeepFirstFailure(
        result, DrawImageAt({image.get(), size}, Placement{placement}, x, y, ModeChange::Allowed));
  }
}

Status DrawLogoImages() {
  const LogoTracking tracking;
  Status result = DrawMainLogo();
  for (const efi::Handle handle : LocateHandles<efi::OemBadgingProtocol>()) {
    KeepFirstFailure(result, DrawBadges(*HandleProtocol<efi::OemBadgingProtocol>(handle)));
  }
  return result;
}

}  // namespace

void DrawPostLogo() {
  IgnoreStatus(SetGopModeFromEdid());
  if (Succeeded(DrawLogoImages())) {
    if (Buffer bmp = CaptureLogoBitmap()) {
      const PixelRect area = *GetLogoRectangle();
      IgnoreStatus(PublishBootLogo(std::move(bmp), area.X, area.Y, LogoStatus::NotDisplayed));
    }
    if (!Is4KScreen()) {
      IgnoreStatus(DrawTextAtPixel(kSetupKeyHint, 0, kHintAboveBottom, Placement::BottomCenter,
                                   kHintColor, kBlackPixel));
    }
  }
  gRememberedResolution = GetGopResolution();
}

void DrawPostLogo4K() {
  if (!Is4KScreen()) return;
  const Buffer logo = ReadFvFileRawSection(kLogo4KFile);
  if (!logo) return;

  gLogoScalingEnabled = false;
  const LogoTracking tracking;
  IgnoreStatus(DrawImageAt(logo, Placement::BottomCenter, 0, 0, ModeChange::Allowed));
}

}  // namespace qorv
