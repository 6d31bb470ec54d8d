// The popup that asks every yes-or-no question. It does not wait: the answer runs an action.
#pragma once

#include <cstdint>

#include "engine/popups/popup_text.h"
#include "setupapp/model/screen_record.h"

namespace qorv {

// Says what Ok and Cancel do; confirm_actions.cpp has the table.
enum ConfirmPopupId : uint32_t {
  POPUP_SAVE_AND_EXIT = 1,
  POPUP_EXIT_WITHOUT_SAVING = 2,
  POPUP_SAVE_VALUES = 3,
  POPUP_LOAD_PREVIOUS_VALUES = 4,
  POPUP_LOAD_OPTIMIZED_DEFAULTS = 5,
  POPUP_SAVE_USER_DEFAULTS = 6,
  POPUP_RESTORE_USER_DEFAULTS = 7,
  POPUP_SAVE_AND_RESET = 9,
  POPUP_RESET_WITHOUT_SAVING = 10,
  POPUP_SAVE_BOOT_ORDER = 15,
  POPUP_DISCARD_TO_FRONT_PAGE = 16,
  POPUP_APPLY_EDITED_VALUE = 18,
  POPUP_PASSWORD_ERROR = 19,
  POPUP_INFO = 20,
  POPUP_SELECTION_INFO = 21,
  POPUP_MESSAGE_BOX = 22,
  POPUP_NOTICE = 23,
  POPUP_GO_TO_FRONT_PAGE = 24,
  POPUP_NOTE_MESSAGE = 30,
  POPUP_SECURE_ERASE_RESULT = 31,
  POPUP_SECURE_ERASE_CONFIRM = 32,
  POPUP_SECURE_ERASE_CONFIRM_AGAIN = 33,
  POPUP_SECURE_ERASE_START = 34,
  POPUP_SECURE_ERASE_FINISHED = 35,
  POPUP_SECURE_ERASE_FROZEN = 36,
};

extern GuiNodeRecord* gConfirmPopup;

void BuildConfirmPopup();
void SetConfirmPopupContent(const PopupTextRecord& texts, ConfirmPopupId id);
// Fills the popup and shows it. Does nothing outside a setup run.
void ShowConfirmPopup(const PopupTextRecord& texts, ConfirmPopupId id);

void OnConfirmPopupOk(ConfirmPopupId id);
void OnConfirmPopupCancel(ConfirmPopupId id);

// The popup's band with a title and a message of up to this height in design pixels, to which a
// caller adds buttons at `QuestionButtonY` of that height. The band ends below the buttons.
inline constexpr int kQuestionMessageTop = 279;
inline constexpr int kTallestQuestionMessage = 250;
inline constexpr int kQuestionButtonGap = 5;
constexpr int QuestionButtonY(int messageHeight) {
  return kQuestionMessageTop + messageHeight + kQuestionButtonGap;
}
inline constexpr int kQuestionButtonY = QuestionButtonY(kTallestQuestionMessage);
ScreenRecord QuestionDialog(std::u16string title, std::u16string message,
                            int messageHeight = kTallestQuestionMessage);
// What the message takes when it wraps as the dialog wraps it, within the shortest height that
// keeps a dialog calm and the tallest.
int FittedMessageHeight(std::u16string_view message);
// The band of a question whose message takes the height that it needs, and where its buttons go.
struct FittedQuestion {
  ScreenRecord Dialog;
  int ButtonY;
};
FittedQuestion FitQuestionDialog(std::u16string title, std::u16string message);
// The record's texts in the current language.
std::u16string TitleOf(const PopupTextRecord& texts);
std::u16string MessageOf(const PopupTextRecord& texts);

}  // namespace qorv
