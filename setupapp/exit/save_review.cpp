#include "setupapp/exit/save_review.h"

#include "engine/session/exit_actions.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "gui/runtime/application.h"
#include "platform/services.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/exit/exit_actions.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

enum class Part { Ok = 40968 };

constexpr int kButtonY = 594;

GuiNodeRecord* gSaveResetDialog;
GuiNodeRecord* gLastModifiedWindow;

ScreenRecord LogDialog(StringId title, StringId text, LogLines lines) {
  if (lines.empty()) lines.push_back(SetupText(StringId::NoChanges));
  return Dialog(410).Holding(DialogTitle(title), Label(text, DialogArea(274, 26), style::kBody),
                             RowList([lines = std::move(lines)] { return lines; }, nullptr)
                                 .Styled(DialogArea(306, 272), style::kList));
}

ScreenRecord CancelButton() {
  return DialogButton(StringId::Cancel, CloseDialog, kLastButtonX, kButtonY);
}

// The records follow the settings, so that the log never lists changes that were not saved.
void SaveAndResetConfirmed(const efi::Time& time, LogLines changes) {
  ShowCurrentPage();
  if (!SaveSetupValues(changes, time)) return;
  ReportOutcome(WriteChangeLog(time, changes), StringId::ChangeLogNotSaved);
  ReportOutcome(SaveFavourites(), StringId::FavouritesNotSaved);
  ReportOutcome(SaveFrontPageLayout(), StringId::FrontPageLayoutNotSaved);
  gResetAfterSetup = true;
  GetGuiApplication().Quit();
}

void BuildSaveAndResetDialog() {
  const LogLines changes = BuildChangeLog();
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));

  const auto confirm = [now, changes] { SaveAndResetConfirmed(now, changes); };
  BuildScreen(
      gSaveResetDialog,
      LogDialog(StringId::SaveAndResetTitle, StringId::SaveAndResetQuestion, changes)
          .Holding(DialogButton(StringId::Ok, confirm, kFirstButtonX, kButtonY).Named(Part::Ok),
                   CancelButton()));
}

}  // namespace

void ShowSaveAndResetDialog() {
  ReleaseFocus();  // What is being typed belongs in the list.
  BuildSaveAndResetDialog();
  ShowScreen(gSaveResetDialog, &NodeNamed(*gSaveResetDialog, Part::Ok).Item);
}

void ShowLastModifiedPage() {
  ShowScreen(&BuildScreen(
      gLastModifiedWindow,
      LogDialog(StringId::LastModifiedTitle, StringId::LastModifiedText, ReadChangeLog())
          .Holding(CancelButton())));
}

}  // namespace qorv
