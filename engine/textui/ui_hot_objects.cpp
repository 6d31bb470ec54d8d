#include "engine/textui/ui_hot_objects.h"

#include "engine/screen/screen_buffer.h"
#include "engine/textui/ui_application.h"
#include "engine/variables/setup_data.h"

namespace qorv {

Status UiHotKey::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_KEY || !Matches(action.Key)) return Status::Unsupported;
  Report({});
  action = {};
  return Status::Success;
}

bool UiHotClick::Contains(const MouseClickRecord& click) const {
  return region_.ScreenColumns == TextColumns && click.Column >= region_.Left &&
         click.Column <= region_.Right && click.Row >= region_.Top && click.Row <= region_.Bottom;
}

Status UiHotClick::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_CLICK || !Contains(action.Click)) return Status::Unsupported;
  const UiPage* page = gUiApplication->CurrentPage();
  if (!page || page->PageHasOpenPopup() || IsPageFlag4Set(gUiApplication->CurrentPageId()))
    return Status::Unsupported;
  click_ = action.Click;
  Report({});
  action = {};
  return Status::Success;
}

}  // namespace qorv
