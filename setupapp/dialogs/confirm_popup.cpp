#include "setupapp/dialogs/confirm_popup.h"

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {

GuiNodeRecord* gConfirmPopup;

namespace {

enum class Part { Title = 65, Message = 66 };

ConfirmPopupId gOpenQuestion = POPUP_INFO;

std::u16string TextOf(const PopupTextRecord& texts, StringId id) {
  return HiiText(texts.Handle ? texts.Handle : gSetupHiiHandle, id);
}

}  // namespace

ScreenRecord QuestionDialog(std::u16string title, std::u16string message) {
  return Dialog(350).Holding(
      DialogTitle(std::move(title)).Named(Part::Title),
      Label(std::move(message), DialogArea(279, 250), style::kBody).Named(Part::Message));
}

std::u16string TitleOf(const PopupTextRecord& texts) { return TextOf(texts, texts.Title); }

std::u16string MessageOf(const PopupTextRecord& texts) { return TextOf(texts, texts.Message); }

void BuildConfirmPopup() {
  const auto ok = [] { OnConfirmPopupOk(gOpenQuestion); };
  const auto cancel = [] { OnConfirmPopupCancel(gOpenQuestion); };
  BuildScreen(gConfirmPopup,
              QuestionDialog({}, {}).Holding(
                  DialogButton(StringId::Ok, ok, kFirstButtonX, kQuestionButtonY),
                  DialogButton(StringId::Cancel, cancel, kLastButtonX, kQuestionButtonY)));
}

void SetConfirmPopupContent(const PopupTextRecord& texts, ConfirmPopupId id) {
  if (!gConfirmPopup) return;
  SetNodeText(NodeNamed(*gConfirmPopup, Part::Title), TitleOf(texts));
  SetNodeText(NodeNamed(*gConfirmPopup, Part::Message), MessageOf(texts));
  MarkNodeTreeForUpdate(*gConfirmPopup);
  gOpenQuestion = id;
}

void ShowConfirmPopup(const PopupTextRecord& texts, ConfirmPopupId id) {
  SetConfirmPopupContent(texts, id);
  ShowScreen(gConfirmPopup);
}

}  // namespace qorv
