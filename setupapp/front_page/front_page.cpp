#include "setupapp/front_page/front_page.h"

#include <algorithm>
#include <array>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/caption_button.h"
#include "platform/variable.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/advanced_mode.h"
#include "setupapp/session/launch.h"
#include "setupapp/theme/styles.h"

namespace qorv {

GuiNodeRecord* gFrontPage;

namespace {

constexpr Variable kLayoutOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};

void AdvancedModeButton() { EnterAdvancedMode(); }
void ExitToBootButton() { GetGuiApplication().Quit(); }

void LaunchShellButton() {
  IgnoreStatus(LaunchFromSetup([] { return StartShellOr(u"shell.efi"); }));
}

struct FrontPageButton {
  uint16_t Number;  // In the stored order.
  StringId Caption;
  ImageId Icon;
  ImageId LitIcon;
  void (*Action)();
};

// clang-format off
constexpr FrontPageButton kButtons[] = {
    {5, StringId::TileAdvancedMode, ImageId::TileSetup, ImageId::TileSetupLit, AdvancedModeButton},
    {6, StringId::TileExitToBoot, ImageId::TileStart, ImageId::TileStartLit, ExitToBootButton},
    {7, StringId::TileShell, ImageId::TileShell, ImageId::TileShellLit, LaunchShellButton},
    {8, StringId::BootOrderHeading, ImageId::TileOrder, ImageId::TileOrderLit, ShowBootPopupButton},
    {9, StringId::BbsMenuTitle, ImageId::TileDevices, ImageId::TileDevicesLit, ShowBbsMenuButton},
};
// clang-format on

constexpr auto kTile =
    Layout(style::kTile, FontSize(15), Inset(0, 34), Set(Attribute::CaptionWidth, 160),
           Set(Attribute::IconPlacement, IconPlacement::Above));

EntryOrder gButtonOrder;
EntryOrder gButtonOrderAtStart;  // As it is stored.

// Anything but an order of all buttons means the table's order.
EntryOrder ReadButtonOrder() {
  EntryOrder standard;
  for (const FrontPageButton& button : kButtons) standard.push_back(button.Number);
  const auto stored = kLayoutOrder.ReadAs<std::array<uint16_t, std::size(kButtons)>>();
  if (!stored || !std::ranges::is_permutation(*stored, standard)) return standard;
  return {stored->begin(), stored->end()};
}

ScreenRecord ButtonList() {
  ScreenRecord list = ReorderList(gButtonOrder)
                          .Styled(Area(90, 262, 846, 214), ListGap(11),
                                  Set(Attribute::Orientation, ListOrientation::Row));
  for (const uint16_t number : gButtonOrder) {
    const auto& button = *std::ranges::find(kButtons, number, &FrontPageButton::Number);
    list.Add(Button(button.Caption, button.Action, LeadingIcon(120, button.Icon, button.LitIcon),
                    kTile));
  }
  return list;
}

}  // namespace

ScreenRecord FrontPageBackdrop() {
  return FullScreenRoot()
      .Styled(Navigation(PageNavigation::Horizontal))
      .Holding(Picture(ImageId::FrontPageBackground, FullScreen()),
               Picture(ImageId::Logo, At(838, 706), PictureSize(96, 20)));
}

void BuildFrontPage() {
  gButtonOrder = ReadButtonOrder();
  gButtonOrderAtStart = gButtonOrder;
  BuildScreen(
      gFrontPage,
      FrontPageBackdrop().Holding(
          Label(StringId::FrontPageTitle, Area(90, 150, 700, 76), style::kDisplay, FontSize(50)),
          ButtonList(), Label(StringId::FrontPageHint, Area(90, 705, 720, 44), style::kNote)));
}

bool HasFrontPageLayoutChanged() { return gFrontPage && gButtonOrder != gButtonOrderAtStart; }

Status SaveFrontPageLayout() {
  if (!gFrontPage) return Status::Success;
  RETURN_IF_ERROR(kLayoutOrder.Update(BytesOfRange(gButtonOrder), efi::kStoredRuntime));
  gButtonOrderAtStart = gButtonOrder;
  return Status::Success;
}

}  // namespace qorv
