#include "engine/textui/ui_page.h"

#include "engine/strings/hii_strings.h"
#include "engine/textui/ui_application.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/setup_data.h"
#include "forms/conditions.h"
#include "forms/dynamic_pages.h"
#include "generated/string_ids.h"

namespace qorv {

UiPage::UiPage(uint16_t pageId) : pageId_(pageId), main_(pageId), tabs_(pageId) {}

UiFrame& UiPage::Frame(FrameType type) {
  const std::array<UiFrame*, kFrameCount> byType{&main_, &title_, &help_, &keys_, &tabs_, &footer_};
  return *byType[type];
}

bool UiPage::HasOpenPopup() const { return SelectedControl() && SelectedControl()->IsActive(); }

void UiPage::UpdateFixedTexts() {
  const SetupPageRecord& page = *GetPageRecord(pageId_);
  title_.SetText(page.TitleLine != kNoString ? HiiText(page.Handle, page.TitleLine)
                                             : SetupText(gSetupPageInfo->Title));
  keys_.SetText(SetupText(StringId::TextKeyHelp));
  footer_.SetText(SetupText(StringId::VersionLine));
}

Status UiPage::Draw() {
  if (HasOpenPopup()) return main_.Draw();
  if (gUiApplication->RedrawRequested) {
    // The user may have chosen another language, or discarded that choice.
    gCachedPlatformLang.clear();
    main_.AddPageControls();
    if (questionToSelect_ != 0) main_.SelectQuestion(std::exchange(questionToSelect_, 0));
    DrawScreenBackground();
  }
  UpdateFixedTexts();
  for (const FrameLayoutEntry& frame : *gFrameLayout) {
    // The main frame comes earlier, so its selection is settled by now.
    if (frame.Type == FRAME_TYPE_HELP)
      help_.SetText(SelectedControl() ? SelectedControl()->HelpText() : u"");
    IgnoreStatus(Frame(frame.Type).Draw());
  }
  return Status::Success;
}

Status UiPage::HandleAction(UiActionRecord& action) {
  const Status status = Dispatch(action);
  if (gHiiNotifyPending && !HasOpenPopup()) gUiApplication->FollowFormChanges();
  return status;
}

Status UiPage::Dispatch(UiActionRecord& action) {
  for (uint32_t type = 0; type < kFrameCount; ++type) {
    if (Succeeded(Frame(static_cast<FrameType>(type)).HandleAction(action))) return Status::Success;
  }
  if (IsPageFlag4Set(pageId_)) {
    // Not even a hot key leads out of a modal form.
    if (action.Type == UI_ACTION_KEY) action = {};
    return Status::Unsupported;
  }
  return action.Code() == SETUP_ACTION_ESCAPE ? GoBack() : Status::Unsupported;
}

Status UiPage::GoBack() {
  const SetupPageRecord& page = *GetPageRecord(pageId_);
  if (page.ParentPageId == pageId_ && pageId_ != kRootPageId) return Status::Unsupported;
  const std::optional<uint16_t> previous = gUiApplication->PreviousPage();
  if (!previous && IsTopLevelPage(page)) return Status::NotFound;
  if (CheckPageInconsistency(page)) return Status::Success;
  main_.ScrollToTop();
  previous ? gUiApplication->ShowPage(*previous) : gUiApplication->ShowTab(page.ParentPageId);
  return Status::Success;
}

}  // namespace qorv
