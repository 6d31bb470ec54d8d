#include "setupapp/dialogs/confirm_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/runtime/scale.h"
#include "gui/runtime/text_view.h"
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

ScreenRecord QuestionDialog(std::u16string title, std::u16string message, int messageHeight) {
  constexpr int kBelowButtons = style::kDialogButtonHeight + 10;
  return Dialog(QuestionButtonY(messageHeight) + kBelowButtons - kDialogTop)
      .Holding(
          DialogTitle(std::move(title)).Named(Part::Title),
          Label(std::move(message), DialogArea(kQuestionMessageTop, messageHeight), style::kBody)
              .Named(Part::Message));
}

int FittedMessageHeight(std::u16string_view message) {
  constexpr int kShortestMessage = 60;
  // Measured on the screen, where the two axes may scale apart.
  const auto scratch = MakeRef<CElement>();
  CTextView& view = AddTextView(*scratch, theme::kBodySize, theme::kText);
  view.GetElement()->SetWidth(ScaleX(kDialogWidth));
  view.SetText(message);
  const int height = static_cast<int>(std::ceil(WrappedHeightOf(view) / gGuiScaleY));
  return std::clamp(height, kShortestMessage, kTallestQuestionMessage);
}

FittedQuestion FitQuestionDialog(std::u16string title, std::u16string message) {
  const int messageHeight = FittedMessageHeight(message);
  return {QuestionDialog(std::move(title), std::move(message), messageHeight),
          QuestionButtonY(messageHeight)};
}

std::u16string TitleOf(const PopupTextRecord& texts) { return TextOf(texts, texts.Title); }

std::u16string MessageOf(const PopupTextRecord& texts) { return TextOf(texts, texts.Message); }

namespace {

// The popup is made anew for each question, so that its band fits the message.
void BuildConfirmPopupFor(std::u16string title, std::u16string message) {
  const auto ok = [] { OnConfirmPopupOk(gOpenQuestion); };
  const auto cancel = [] { OnConfirmPopupCancel(gOpenQuestion); };
  auto [dialog, buttonY] = FitQuestionDialog(std::move(title), std::move(message));
  BuildScreen(gConfirmPopup, std::move(dialog).Holding(
                                 DialogButton(StringId::Ok, ok, kFirstButtonX, buttonY),
                                 DialogButton(StringId::Cancel, cancel, kLastButtonX, buttonY)));
}

}  // namespace

void BuildConfirmPopup() { BuildConfirmPopupFor({}, {}); }

void SetConfirmPopupContent(const PopupTextRecord& texts, ConfirmPopupId id) {
  if (!gConfirmPopup) return;
  BuildConfirmPopupFor(TitleOf(texts), MessageOf(texts));
  gOpenQuestion = id;
}

void ShowConfirmPopup(const PopupTextRecord& texts, ConfirmPopupId id) {
  SetConfirmPopupContent(texts, id);
  ShowScreen(gConfirmPopup);
}

}  // namespace qorv
