#include "engine/textui/frame_clicks.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/screen/screen_buffer.h"
#include "engine/session/exit_actions.h"
#include "engine/session/popup_texts.h"
#include "engine/textui/exit_requests.h"
#include "engine/textui/ui_application.h"
#include "engine/variables/setup_data.h"
#include "engine/variables/variable_cache.h"

namespace qorv {

namespace {

// The lines of StringId::TextKeyHelp that can be clicked.
enum KeyHelpLine : size_t {
  kGeneralHelp = 4,
  kPreviousValues,
  kOptimizedDefaults,
  kSaveAndExit,
  kEscape
};

// The high half of a box's type is the alignment of its lines.
constexpr MessageBoxType kLeftAlignedOk{ToUnderlying(TextAlignment::Left) << 4 |
                                        ToUnderlying(MessageBoxType::Ok)};

// `line` counts from the region's top.
using ClickHandler = void(UiApplication&, const MouseClickRecord& click, size_t line);

void MainFrameClickHandler(UiApplication&, const MouseClickRecord& click, size_t) {
  if (click.Type == ClickType::RightClick) IgnoreStatus(ConfirmExitWithoutSaving());
}

void HelpFrameClickHandler(UiApplication&, const MouseClickRecord&, size_t) {}

void NavigationFrameClickHandler(UiApplication& application, const MouseClickRecord& click,
                                 size_t line) {
  const SetupActionCode code = InvokeMapMouseToActionHook(click);
  if (code != SETUP_ACTION_CLICK && code != SETUP_ACTION_ENTER) return;
  if (line == kEscape) return IgnoreStatus(NavigatePageHistory());
  if (application.CurrentPageId() == kRootPageId) return;
  switch (line) {
    case kGeneralHelp: ShowUiMessageBox(kGeneralHelpPopup, kLeftAlignedOk); break;
    case kPreviousValues: DiscardChanges(&kLoadPreviousValuesPopup); break;
    case kOptimizedDefaults:
      CallHook<RunLoadDefaults>(HOOK_LOAD_DEFAULTS, StdDefaultsCache, &kLoadOptimizedDefaultsPopup);
      break;
    case kSaveAndExit: IgnoreStatus(ConfirmSaveAndExit()); break;
    default: break;
  }
}

// In cells, all inclusive.
struct FrameClickRegion {
  size_t ScreenColumns;
  size_t Left, Top, Right, Bottom;
  ClickHandler* Handler;
};

constexpr FrameClickRegion FrameClickTable[] = {
    {100, 1, 3, 65, 29, MainFrameClickHandler},
    {100, 67, 3, 99, 14, HelpFrameClickHandler},
    {100, 67, 16, 99, 29, NavigationFrameClickHandler},
    {80, 1, 3, 52, 21, MainFrameClickHandler},
    {80, 54, 3, 78, 11, HelpFrameClickHandler},
    {80, 54, 13, 78, 21, NavigationFrameClickHandler},
};

}  // namespace

Status HandleFrameClick(UiApplication& application, const MouseClickRecord& click) {
  const UiPage* page = application.CurrentPage();
  if (!page || page->HasOpenPopup() || IsPageFlag4Set(application.CurrentPageId()))
    return Status::Unsupported;
  for (const FrameClickRegion& region : FrameClickTable) {
    if (region.ScreenColumns != TextColumns || click.Column < region.Left ||
        click.Column > region.Right || click.Row < region.Top || click.Row > region.Bottom)
      continue;
    region.Handler(application, click, click.Row - region.Top);
    return Status::Success;
  }
  return Status::Unsupported;
}

}  // namespace qorv
