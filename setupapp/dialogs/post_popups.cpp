/*
 * Puts setup's own popups behind the function pointers of the POST manager protocol. The
 * constructor sets the present pointers aside and writes its own into the shared protocol; the
 * destructor puts the old ones back. In between, calls through the protocol land in the small
 * adapters here, which check and convert the arguments for the dialogs.
 */
#include "setupapp/dialogs/post_popups.h"

#include "platform/handles.h"
#include "platform/services.h"
#include "platform/text.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/dialogs/progress_box.h"
#include "setupapp/dialogs/selection_popup.h"

namespace qorv {
namespace {

Status EFIAPI PostMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                             uint8_t* choice) {
  const uint8_t answer =
      ShowMessageBoxTexts(std::u16string(ViewOf(title)), std::u16string(ViewOf(message)), type);
  if (choice) *choice = answer;
  return Status::Success;
}

// The POST screen's progress bar has no place on a setup screen.
Status EFIAPI StartNoProgressBar(size_t, size_t, size_t, size_t, size_t) { return Status::Success; }
Status EFIAPI StepNoProgressBar() { return Status::Success; }

Status EFIAPI PostMenu(efi::HiiHandle strings, StringId title, StringId help,
                       UiPopupListItem* items, uint16_t count, uint16_t* choice) {
  // ShowSelectionMenu takes `choice` by reference, so null has to be turned away here.
  if (!items || !choice) return Status::InvalidParameter;
  return ShowSelectionMenu(strings, title, help, {items, count}, *choice);
}

Status EFIAPI PostProgressBox(ProgressBoxAction action, const char16_t* title,
                              const char16_t* message, const char16_t* /*bottomText*/,
                              uint64_t percent, void** box, PostKey* /*key*/) {
  if (!gSystemTable->ConOut) return Status::NotReady;
  // `box` is only tested for null; the one popup there is belongs to progress_box.cpp.
  if (action == ProgressBoxAction::Update && !box) return Status::Unsupported;
  ShowProgressBox(action, ViewOf(title), ViewOf(message), percent);
  return Status::Success;
}

// Serves both directions. A popup that the constructor replaces must be listed here too, or the
// destructor would leave it replaced.
void CopyPopups(PostManagerProtocol& to, const PostManagerProtocol& from) {
  to.OpenPostMessageBox = from.OpenPostMessageBox;
  to.StartProgressBar = from.StartProgressBar;
  to.StepProgressBar = from.StepProgressBar;
  to.OpenPostMenu = from.OpenPostMenu;
  to.OpenPostProgressBox = from.OpenPostProgressBox;
}

}  // namespace

GraphicalPostPopups::GraphicalPostPopups() : manager_(LocateProtocol<PostManagerProtocol>()) {
  if (!manager_) return;
  // Has to come before the assignments, or the replacements would be saved as the engine's own.
  CopyPopups(enginesOwn_, *manager_);
  manager_->OpenPostMessageBox = PostMessageBox;
  manager_->StartProgressBar = StartNoProgressBar;
  manager_->StepProgressBar = StepNoProgressBar;
  manager_->OpenPostMenu = PostMenu;
  manager_->OpenPostProgressBox = PostProgressBox;
}

GraphicalPostPopups::~GraphicalPostPopups() {
  if (manager_) CopyPopups(*manager_, enginesOwn_);
}

}  // namespace qorv
