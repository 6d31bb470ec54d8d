#include "setupapp/tools/tool_page.h"

#include "engine/strings/hii_strings.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "platform/build_settings.h"
#include "platform/efi/text_input.h"
#include "platform/format.h"
#include "platform/services.h"
#include "platform/text.h"

namespace qorv {
namespace {

ScreenRecord IdentityField(StringId caption, const std::u16string& value, int x, int width) {
  return LiveLabel([caption, &value] { return SetupText(caption) + value; }, Area(x, 34, width, 24),
                   style::kBody, style::kMiddle);
}

}  // namespace

ScreenRecord ToolPage(StringId title, ScreenRecord::Action askToLeave) {
  return FullScreenRoot()
      .Styled(Navigation(PageNavigation::Horizontal))
      .OnCancel(std::move(askToLeave))
      .Holding(Plate(theme::kBackground, FullScreen()),
               Picture(ImageId::HeaderOverlay, Area(0, 0, kGuiDesignWidth, 52)),
               Picture(ImageId::Logo, At(19, 16), PictureSize(96, 20)),
               Picture(ImageId::TitlePicture, At(126, 16), PictureSize(360, 19)),
               Label(title, Area(kToolLeft, 64, 760, 32), style::kTitle, style::kMiddle),
               Rule(0, 703, kGuiDesignWidth));
}

ScreenRecord ToolExitButton(StringId caption, ScreenRecord::Action askToLeave) {
  return DialogButton(caption, std::move(askToLeave), 854, 718);
}

ScreenRecord ToolHelp(StringId heading, StringId text) {
  return Frame(Area(kToolLeft, kToolHelpTop, kToolWidth, 104))
      .Holding(Picture(ImageId::HelpIcon, At(0, 0), PictureSize(24, 24)),
               Label(heading, Area(34, 0, 400, 24), style::kHeading, style::kMiddle),
               Label(text, Area(34, 26, 910, 78), style::kNote));
}

ScreenRecord IdentityCard(ImageId icon, StringId heading, const FirmwareIdentity& identity,
                          int top) {
  return Plate(theme::kSurface, Area(kToolLeft, top, kToolWidth, 66))
      .Holding(Plate(theme::kAccent, Area(0, 0, 2, 66)),
               Picture(icon, At(14, 10), PictureSize(20, 20)),
               Label(heading, Area(44, 8, 400, 24), style::kHeading, style::kMiddle),
               IdentityField(StringId::ModelCaption, identity.Model, 44, 340),
               IdentityField(StringId::VersionCaption, identity.Version, 394, 280),
               IdentityField(StringId::DateCaption, identity.Date, 684, 250));
}

void DropTypedKeys() { IgnoreStatus(gSystemTable->ConIn->Reset(gSystemTable->ConIn, false)); }

FirmwareIdentity RunningFirmware(std::string_view model) {
  return {Widen(model), Format(u"%a%a", BiosBuildVersion1, BiosBuildVersion2),
          Widen(BiosBuildDate)};
}

}  // namespace qorv
