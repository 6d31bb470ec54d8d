#include "setupapp/main_screen/faq_popup.h"

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

enum class Part { Preview = 28717 };

GuiNodeRecord* gFaqPopup;

// clang-format off
ScreenRecord FaqPopupTable() {
  return Plate(theme::kLine, Area(700, 603, 314, 102)).Holding(
      Plate(theme::kRaised, Area(1, 1, 312, 100)),
      Picture(ImageId::FaqPicture, At(10, 10), PictureSize(81, 81)),
      Label(StringId::FaqText, Area(103, 10, 200, 81), style::Text(theme::kSmallSize, theme::kText), style::kMiddle));
}
// clang-format on

}  // namespace

ScreenRecord FaqPreview() {
  return FaqPopupTable().Named(Part::Preview).WithState([] { return ControlState::Hidden; });
}

void PreviewFaqPopup(bool shown) {
  GuiNodeRecord& card = NodeNamed(*gMainScreen, Part::Preview);
  SetNodeControlState(card, shown ? ControlState::Normal : ControlState::Hidden);
  ApplyNodeStates(card);
}

void OpenFaqPopup() {
  // The invisible button lets Enter, or a click anywhere, close the card.
  ShowScreen(&BuildScreen(
      gFaqPopup,
      Popup().Holding(FaqPopupTable(), Button(std::u16string(), CloseDialog, FullScreen()))));
}

}  // namespace qorv
