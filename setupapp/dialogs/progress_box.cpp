/*
 * Shows one shared progress popup over the current screen without waiting for an answer.
 * BuildProgressBox has to run first, as the other functions use the popup it builds. Texts are
 * written into the popup's nodes, while the bar reads gProgressPercent through a callback.
 * gScreenBeneath ties the calls together: the first one that shows the box fills it, and closing
 * empties it.
 */
#include "setupapp/dialogs/progress_box.h"

#include <algorithm>
#include <optional>

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/pointer_device.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

// The same values name the nodes in BuildProgressBox and find them again in SetProgressTexts.
enum class Part { Title = 72, Message = 73, PercentLine = 74, Bar = 75 };

constexpr uint64_t kComplete = 100;

GuiNodeRecord* gProgressPopup;
uint32_t gProgressPercent;
std::optional<ScreenBookmark> gScreenBeneath;

void SetProgressTexts(std::u16string_view title, std::u16string_view message,
                      std::u16string percentLine) {
  SetNodeText(NodeNamed(*gProgressPopup, Part::Title), std::u16string(title));
  SetNodeText(NodeNamed(*gProgressPopup, Part::Message), std::u16string(message));
  SetNodeText(NodeNamed(*gProgressPopup, Part::PercentLine), std::move(percentLine));
  RaiseNodeState(NodeNamed(*gProgressPopup, Part::Bar), NODE_STATE_TEXT);
}

void ShowProgress(std::u16string_view title, std::u16string_view message,
                  std::u16string percentLine) {
  // Only the first call takes the bookmark; a later one would mark the progress box itself as the
  // screen to return to. An update with no box open therefore opens it.
  if (!gScreenBeneath) {
    gScreenBeneath.emplace();
    ShowPointer(false);
  }
  SetProgressTexts(title, message, std::move(percentLine));
  ShowScreen(gProgressPopup);
  PaintNow();
}

void CloseProgressBox() {
  if (!gScreenBeneath) return;
  ShowPointer(true);
  // The exchange empties gScreenBeneath before Return runs, so the box already counts as closed by
  // then.
  std::exchange(gScreenBeneath, std::nullopt)->Return();
}

}  // namespace

void BuildProgressBox() {
  gScreenBeneath.reset();
  BuildScreen(
      gProgressPopup,
      Dialog(350).OnCancel([] {}).Holding(
          DialogTitle(StringId::ProgressBoxTitle).Named(Part::Title),
          Label(StringId::ProgressBoxMessage, DialogArea(279, 120), style::kBody)
              .Named(Part::Message),
          Label(std::u16string(), DialogArea(404, 30), style::kBody, style::kCentred)
              .Named(Part::PercentLine),
          ScreenRecord(ControlClassCode::ProgressBar, DialogArea(450, 14), style::kProgressBar)
              .Showing(ValueKind::Int64, [] { return ControlData(Progress{gProgressPercent}); })
              .Named(Part::Bar)));
}

void ShowProgressBox(ProgressBoxAction action, std::u16string_view title,
                     std::u16string_view message, uint64_t percent) {
  // Capped before it is narrowed: 250 gives 100, and 4294967296 gives 100 as well, where the cast
  // alone would give 0.
  gProgressPercent = static_cast<uint32_t>(std::min(percent, kComplete));
  switch (action) {
    // The empty percentage line clears what an earlier update left there.
    case ProgressBoxAction::Open: return ShowProgress(title, message, {});
    case ProgressBoxAction::Update:
      return ShowProgress(title, message,
                          Format(SetupText(StringId::ProgressPercent), gProgressPercent));
    case ProgressBoxAction::Close: return CloseProgressBox();
  }
}

}  // namespace qorv
