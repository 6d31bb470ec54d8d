#include "engine/textui/ui_page.h"

#include "engine/strings/hii_strings.h"
#include "engine/textui/ui_application.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/setup_data.h"
#include "forms/callback_state.h"
#include "forms/conditions.h"
#include "forms/dynamic_pages.h"
#include "forms/refresh_events.h"
#include "generated/string_ids.h"

namespace qorv {

UiPage::UiPage(uint16_t pageId) : pageId_(pageId), main_(pageId), tabs_(pageId) {}

UiFrame& UiPage::Frame(FrameType type) {
  const std::array<UiFrame*, kFrameCount> byType{&main_, &title_, &help_, &keys_, &tabs_, &footer_};
  return *byType[type];
}

bool UiPage::PageHasOpenPopup() const { return SelectedControl() && SelectedControl()->IsActive(); }

void UiPage::UpdateFixedTexts() {
  const SetupPageRecord& page = *GetPageRecord(pageId_);
  title_.SetFrameSubtitleText(page.TitleLine != kNoString ? HiiText(page.Handle, page.TitleLine)
                                                          : SetupText(gSetupPageInfo->Title));
  keys_.SetFrameSubtitleText(SetupText(StringId::TextKeyHelp));
  footer_.SetFrameSubtitleText(SetupText(StringId::VersionLine));
}

void UiPage::UpdateHelpFrameText() {
  help_.SetFrameSubtitleText(SelectedControl() ? SelectedControl()->HelpText() : u"");
}

Status UiPage::Draw() {
  if (gUiApplication->RedrawRequested) gUiApplication->RedrawMode = UiRedrawMode::None;
  if (PageHasOpenPopup()) return main_.Draw();
  if (gUiApplication->RedrawRequested) {
    // The user may have chosen another language, or discarded that choice.
    gCachedPlatformLang.clear();
    main_.AddPageControlsToFrame();
    if (questionToSelect_ != 0) main_.SelectQuestion(std::exchange(questionToSelect_, 0));
    DrawScreenBackground();
  }
  UpdateFixedTexts();
  for (const FrameLayoutEntry& frame : *gFrameLayout) {
    // The main frame comes earlier, so its selection is settled by now.
    if (frame.Type == FRAME_TYPE_HELP) UpdateHelpFrameText();
    if (frame.FrameVisible) IgnoreStatus(Frame(frame.Type).Draw());
  }
  return Status::Success;
}

Status UiPage::HandleAction(UiActionRecord& action) {
  const Status status = Dispatch(action);
  if (gInConfigCall || PageHasOpenPopup()) return status;
  if (ApplySignalledRefreshes()) gUiApplication->RedrawRequested = true;
  if (!gHiiNotifyPending) return status;
  gUiApplication->FollowFormChanges();
  return Status::Success;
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
  const std::optional<uint16_t> previous = gUiApplication->FindPageInHistory(pageId_);
  if (IsTopLevelPage(page)) {
    if (!previous) return Status::NotFound;
    gUiApplication->ShowPage(*previous);
    return Status::Success;
  }
  if (CheckPageInconsistency(page)) return Status::Success;
  main_.ScrollToTop();
  previous ? gUiApplication->ShowPage(*previous) : gUiApplication->ShowTab(page.ParentPageId);
  gUiApplication->RedrawMode = UiRedrawMode::WithinPageTree;
  return Status::Success;
}

}  // namespace qorv
