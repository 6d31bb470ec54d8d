#include "engine/textui/frame_clicks.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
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

void MainFrameClickHandler(const UiHotClick& region) {
  if (region.Click().Type == ClickType::RightClick) IgnoreStatus(ConfirmExitWithoutSaving());
}

void HelpFrameClickHandler(const UiHotClick&) {}

void NavigationFrameClickHandler(const UiHotClick& region) {
  const size_t line = region.ClickedLine();
  const SetupActionCode code = InvokeMapMouseToActionHook(region.Click());
  if (code != SETUP_ACTION_CLICK && code != SETUP_ACTION_ENTER) return;
  if (line == kEscape) return IgnoreStatus(NavigatePageHistory());
  if (gUiApplication->CurrentPageId() == kRootPageId) return;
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

struct FrameClickRecord {
  ClickRegion Region;
  void (*Handler)(const UiHotClick&);
};

constexpr FrameClickRecord FrameClickTable[] = {
    {{100, 1, 3, 65, 29}, MainFrameClickHandler},
    {{100, 67, 3, 99, 14}, HelpFrameClickHandler},
    {{100, 67, 16, 99, 29}, NavigationFrameClickHandler},
    {{80, 1, 3, 52, 21}, MainFrameClickHandler},
    {{80, 54, 3, 78, 11}, HelpFrameClickHandler},
    {{80, 54, 13, 78, 21}, NavigationFrameClickHandler},
};

}  // namespace

std::vector<std::unique_ptr<UiHotClick>> CreateFrameClickRegions() {
  std::vector<std::unique_ptr<UiHotClick>> regions;
  for (const FrameClickRecord& record : FrameClickTable) {
    UiHotClick& region = *regions.emplace_back(std::make_unique<UiHotClick>(record.Region));
    region.SetCallback([&record, &region](const UiReport*) { record.Handler(region); });
  }
  return regions;
}

}  // namespace qorv
