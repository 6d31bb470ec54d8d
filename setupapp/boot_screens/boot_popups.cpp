// The front page's two lists of boot options: one to reorder them, one to start one.
#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_order.h"
#include "engine/boot/launch.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/legacy_bios.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/launch.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {

GuiNodeRecord* gBootPopup;
GuiNodeRecord* gBbsMenuPopup;

namespace {

constexpr PopupTextRecord kLeaveQuestion = {StringId::SaveAndExitTitle,
                                            StringId::SaveAndExitQuestion};

constexpr int kEntryHeight = 50;
constexpr int kEntryGap = 10;
// The list ends at a whole entry; the others are scrolled into view.
constexpr int kEntriesInView = 8;
constexpr int kEntryListHeight = kEntriesInView * (kEntryHeight + kEntryGap) - kEntryGap;

constexpr auto kEntryList = Layout(Area(354, 170, 580, kEntryListHeight), ListGap(kEntryGap));
// Only the focused entry wears the accent: the one under the pointer is raised as a list's row is.
constexpr auto kEntry =
    Layout(Size(560, kEntryHeight), style::kTile, FontSize(theme::kHeadingSize), Inset(12, 0),
           Set(Attribute::TextX, 10), Set(Attribute::BorderColorHover, theme::kLine),
           Set(Attribute::FillColorHover, theme::kRaisedHover));

// As the Boot popup shows it, and as it was stored when the popup was built.
EntryOrder gBootPopupOrder;
EntryOrder gBootPopupOrderAtFirst;

struct DeviceIcon {
  ImageId Normal;
  ImageId Lit;
};

DeviceIcon IconOf(const BootOptionEntry& option) {
  constexpr DeviceIcon kDisk = {ImageId::DeviceDisk, ImageId::DeviceDiskLit};
  constexpr DeviceIcon kOptical = {ImageId::DeviceOptical, ImageId::DeviceOpticalLit};
  constexpr DeviceIcon kUsb = {ImageId::DeviceUsb, ImageId::DeviceUsbLit};
  if (const auto legacy = FindDevicePathNode(option.DevicePath, efi::DevicePathKind::Bbs)) {
    switch (ByteReader(legacy->Data()).Read<efi::BbsDeviceType>()) {
      case efi::BbsDeviceType::Floppy: return {ImageId::DeviceFloppy, ImageId::DeviceFloppyLit};
      case efi::BbsDeviceType::Optical: return kOptical;
      case efi::BbsDeviceType::Usb: return kUsb;
      default: return kDisk;
    }
  }
  return FindDevicePathNode(option.DevicePath, efi::DevicePathKind::CdRom) ? kOptical : kDisk;
}

ScreenRecord Entry(const BootOptionEntry& option, std::u16string name,
                   ScreenRecord::Action action) {
  const DeviceIcon icon = IconOf(option);
  // The icon lights with the focus alone, under the pointer or not.
  return Button(std::move(name), std::move(action), kEntry, LeadingIcon(28, icon.Normal, icon.Lit),
                Set(Attribute::ImageSlot7, icon.Normal), Set(Attribute::ImageSlot8, icon.Lit));
}

// clang-format off
ScreenRecord PopupPage(StringId title, StringId hint, void (*close)(), ScreenRecord&& list) {
  return FrontPageBackdrop().OnCancel(close).Holding(
      Label(title, Area(100, 72, 800, 64), style::kDisplay, FontSize(40)),
      Label(hint, Area(100, 214, 230, 200), style::kNote),
      std::move(list),
      SymbolButton(ImageId::BackIcon, ImageId::BackIconLit, close, At(40, 80), PictureSize(48, 48)));
}
// clang-format on

void CloseBootPopup() { ShowConfirmPopup(kLeaveQuestion, POPUP_SAVE_BOOT_ORDER); }
void CloseBbsMenuPopup() { ShowConfirmPopup(kLeaveQuestion, POPUP_GO_TO_FRONT_PAGE); }

// Numbers without an entry keep their places at the end of the order.
void FillBootOrderList(ScreenRecord& list) {
  EntryOrder withoutEntry;
  gBootPopupOrder.clear();
  for (const uint16_t number : StoredBootOrder()) {
    const BootOptionEntry* option = FindBootOption(number);
    const bool isShown = option && !option->IsHidden();
    (isShown ? gBootPopupOrder : withoutEntry).push_back(number);
    if (isShown) list.Add(Entry(*option, GetBootOptionDisplayName(*option), [] {}));
  }
  gBootPopupOrder.insert(gBootPopupOrder.end(), withoutEntry.begin(), withoutEntry.end());
  gBootPopupOrderAtFirst = gBootPopupOrder;
}

void BootFromBbsMenu(uint16_t item) {
  gBootMenuSelection = item;
  IgnoreStatus(LaunchFromSetup([item] { return BootMenuItem(item); }));
  ShowCurrentPage();
}

void BuildBootPopup() {
  ScreenRecord list = ReorderList(gBootPopupOrder)
                          .Styled(kEntryList, Set(Attribute::Orientation, ListOrientation::Column));
  FillBootOrderList(list);
  BuildScreen(
      gBootPopup,
      PopupPage(StringId::BootTitle, StringId::BootOrderHint, CloseBootPopup, std::move(list))
          .Holding(Label(StringId::BootOrderHeading, Area(100, 180, 230, 30), style::kTitle)));
}

void BuildBbsMenuPopup() {
  ScreenRecord list(ControlClassCode::VerticalList, kEntryList);
  for (uint16_t item = 0, count = CountBootMenuItems(); item < count; ++item) {
    const auto name = GetBootOptionName(item, ItemOrder::TableOrder);
    if (!name) continue;
    list.Add(Entry(*FindBootMenuItem(item, ItemOrder::TableOrder)->Option, *name,
                   [item] { BootFromBbsMenu(item); }));
  }
  BuildScreen(
      gBbsMenuPopup,
      PopupPage(StringId::BbsMenuTitle, StringId::BbsMenuHint, CloseBbsMenuPopup, std::move(list))
          .Holding(Label(StringId::BbsMenuHeading, Area(100, 180, 230, 30), style::kTitle)));
}

}  // namespace

void PrepareBootScreens() {
  IgnoreStatus(PrepareBootMenu());
  RepaintAfterOtherOutput();  // The password prompt is a text screen.
}

void ShowBootPopupButton() {
  BuildBootPopup();
  ShowScreen(gBootPopup);
}

void ShowBbsMenuButton() {
  BuildBbsMenuPopup();
  ShowScreen(gBbsMenuPopup);
}

Status SaveBootPopupOrder() {
  if (gBootPopupOrder == gBootPopupOrderAtFirst) return Status::Success;
  return StoreBootOrder(gBootPopupOrder);
}

}  // namespace qorv
