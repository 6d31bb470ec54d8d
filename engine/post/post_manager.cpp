#include "engine/post/post_manager.h"

#include <algorithm>

#include "engine/popups/post_boxes.h"
#include "engine/popups/post_menu.h"
#include "engine/popups/text_entry_box.h"
#include "engine/post/post_flow.h"
#include "engine/post/post_screen.h"
#include "engine/post/post_state.h"
#include "engine/post/ui_override.h"
#include "engine/screen/image_drawing.h"
#include "engine/screen/post_messages.h"
#include "engine/screen/progress_bar.h"
#include "engine/screen/screen_buffer.h"
#include "engine/strings/glyphs.h"
#include "engine/strings/hii_protocols.h"
#include "platform/text.h"

namespace qorv {
namespace {

bool HasConsole() { return gSystemTable->ConOut != nullptr; }

Status Print(const char16_t* text, PostTextMode mode) {
  if (!gPostMessagesEnabled) return Status::Unsupported;
  if (!HasConsole()) return Status::NotReady;
  PrintPostText(ViewOf(text), mode);
  return Status::Success;
}

// Opens a popup: the override's, when there is one, else the engine's own.
template <auto kOverrideMember, auto kTextPopup>
Status OpenPopup(auto... arguments) {
  if (!HasConsole()) return Status::NotReady;
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride())
    return (ui->*kOverrideMember)(arguments...);
  return kTextPopup(arguments...);
}

using Override = PostUiOverrideProtocol;

}  // namespace

bool gPostMessagesEnabled = true;

PostManagerProtocol gPostManager{
    ProcessPostAndBoot,      PrintPostMessage,     PrintPostMessageEx,    DrawTextAtPixel,
    OpenPostMessageBox,      ShowPostTextScreen,   SetPostCursorPosition, GetPostCursorPosition,
    StartProgressBar,        StepProgressBar,      GetBootFlowPhase,      OpenPostInfoBox,
    SetPostMessageAttribute, OpenPostMenu,         OpenPostMessageBoxEx,  OpenPostProgressBox,
    GetPostMessageAttribute, OpenPostTextEntryBox,
};

Status EFIAPI PrintPostMessage(const char16_t* text) { return Print(text, PostTextMode::Scroll); }

Status EFIAPI PrintPostMessageEx(const char16_t* text, uint64_t mode) {
  if (mode != PostManagerProtocol::kStayOnLine) return Status::Unsupported;
  return Print(text, PostTextMode::StayOnLine);
}

Status EFIAPI DrawTextAtPixel(const char16_t* text, size_t x, size_t y, Placement placement,
                              efi::BltPixel foreground, efi::BltPixel background) {
  if (!HasConsole()) return Status::NotReady;
  LocatePostGraphicsOutput();
  if (Failed(LocateHiiProtocols()) || !IsLogoScreenShown()) return Status::Unsupported;
  if (ViewOf(text).empty()) return Status::Success;

  TextBitmap line;
  RETURN_IF_ERROR(RenderStringToBitmap(text, foreground, background, line));
  BlitImageCentered(line.Pixels.get(), {line.Width, line.Height}, placement, x, y);
  return Status::Success;
}

Status EFIAPI ShowPostTextScreen() {
  if (!gPostMessagesEnabled || !gPostQuietBoot) return Status::Unsupported;
  LocatePostGraphicsOutput();
  if (gPostGraphicsOutput == nullptr) return Status::Unsupported;

  LeaveQuietBoot();
  MarkScreenDirty();
  FlushScreenBuffer();
  ComposePostScreen();
  return Status::Success;
}

Status EFIAPI SetPostCursorPosition(size_t column, size_t row) {
  if (column >= TextColumns || row >= TextRows) return Status::Unsupported;
  gPostCursorColumn = column;
  gPostCursorRow = row;
  return Status::Success;
}

Status EFIAPI GetPostCursorPosition(size_t* column, size_t* row) {
  if (column == nullptr || row == nullptr) return Status::InvalidParameter;
  *column = std::min(gPostCursorColumn, TextColumns - 1);
  *row = std::min(gPostCursorRow, TextRows - 1);
  return Status::Success;
}

Status EFIAPI SetPostMessageAttribute(uint8_t attribute) {
  gPostMessageAttribute = attribute;
  return Status::Success;
}

Status EFIAPI GetPostMessageAttribute(uint8_t* attribute) {
  if (attribute == nullptr) return Status::InvalidParameter;
  *attribute = gPostMessageAttribute;
  return Status::Success;
}

Status EFIAPI StartProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride())
    return ui->StartProgressBar(x, y, width, height, steps);
  if (steps == 0) return Status::InvalidParameter;
  const size_t stepWidth = width / steps;
  gProgressBar = {
      .Area = {x, y, stepWidth * steps, height}, .StepWidth = stepWidth, .Active = true};
  return Status::Success;
}

Status EFIAPI StepProgressBar() {
  if (PostUiOverrideProtocol* ui = LocatePostUiOverride()) return ui->StepProgressBar();
  if (!gProgressBar.Active) return Status::Unsupported;
  DrawProgressBarStep();
  return Status::Success;
}

uint32_t EFIAPI GetBootFlowPhase() { return static_cast<uint32_t>(gBootFlowState); }

Status EFIAPI OpenPostMessageBox(const char16_t* title, const char16_t* message,
                                 MessageBoxType type, uint8_t* choice) {
  return OpenPopup<&Override::OpenMessageBox, RunTextMessageBox>(title, message, type, choice);
}

Status EFIAPI OpenPostInfoBox(const char16_t* title, const char16_t* message, uint64_t seconds,
                              efi::EventHandle* timer) {
  return OpenPopup<&Override::OpenInfoBox, RunInfoBox>(title, message, seconds, timer);
}

Status EFIAPI OpenPostMenu(efi::HiiHandle strings, StringId title, StringId help,
                           UiPopupListItem* items, uint16_t count, uint16_t* choice) {
  if (gBootFlowState < BOOT_FLOW_STATE_WAIT_KEYS) return Status::NotReady;
  return OpenPopup<&Override::OpenMenu, RunTextPostMenu>(strings, title, help, items, count,
                                                         choice);
}

Status EFIAPI OpenPostMessageBoxEx(const char16_t* title, const char16_t* message,
                                   const char16_t* bottomText, uint32_t kind, MessageBoxType type,
                                   const StringId* buttons, uint16_t buttonCount,
                                   const PostKey* hotKeys, uint16_t hotKeyCount, uint8_t* choice,
                                   PostKey* key) {
  return OpenPopup<&Override::OpenMessageBoxEx, RunTextMessageBoxEx>(
      title, message, bottomText, kind, type, buttons, buttonCount, hotKeys, hotKeyCount, choice,
      key);
}

Status EFIAPI OpenPostProgressBox(ProgressBoxAction action, const char16_t* title,
                                  const char16_t* message, const char16_t* bottomText,
                                  uint64_t percent, void** box, PostKey* key) {
  return OpenPopup<&Override::OpenProgressBox, RunTextProgressBox>(action, title, message,
                                                                   bottomText, percent, box, key);
}

Status EFIAPI OpenPostTextEntryBox(efi::HiiHandle strings, StringId title,
                                   PostTextEntryField* fields, uint16_t count,
                                   TextEntryValidator validator) {
  return OpenPopup<&Override::OpenTextEntryBox, RunTextEntryBox>(strings, title, fields, count,
                                                                 validator);
}

}  // namespace qorv
