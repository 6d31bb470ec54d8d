#include "update/internet/update_method_popup.h"

#include <utility>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "setupapp/model/screen.h"
#include "update/flash_page.h"
#include "update/internet/internet_update_popup.h"
#include "update/internet/network_stack.h"
#include "update/internet/popup_parts.h"

namespace qorv {
namespace {

GuiNodeRecord* gUpdateMethodPopup;

void PressUpdateSourceButton() {
  if (gUpdateSource == UpdateSource::Storage) {
    gUpdateSource = UpdateSource::None;
    ShowFlashDriveList();
  } else if (gUpdateSource == UpdateSource::Internet && EnableNetworkStackAndReset()) {
    gUpdateSource = UpdateSource::None;
    OpenInternetUpdatePopup();
  }
}

Choice SourceChoice(UpdateSource source, StringId caption, ImageId image, ImageId litImage) {
  const auto press = [source] {
    if (std::exchange(gUpdateSource, source) == source) PressUpdateSourceButton();
  };
  return {caption, image, litImage, press, [source] { return gUpdateSource == source; }};
}

ScreenRecord UpdateMethodPopupTable() {
  ScreenRecord dialog = UpdateStepDialog(StringId::UpdateMethodTitle, StringId::UpdateMethodPrompt);
  AddChoices(dialog, {SourceChoice(UpdateSource::Storage, StringId::ViaStorageDevices,
                                   ImageId::ViaStorage, ImageId::ViaStorageLit),
                      SourceChoice(UpdateSource::Internet, StringId::ViaInternet,
                                   ImageId::ViaInternet, ImageId::ViaInternetLit)});
  dialog.Add(RightStepButton(StringId::Next, PressUpdateSourceButton));
  return dialog;
}

}  // namespace

void OpenUpdateMethodPopup() {
  ShowScreen(&BuildScreen(gUpdateMethodPopup, UpdateMethodPopupTable()));
}

}  // namespace qorv
