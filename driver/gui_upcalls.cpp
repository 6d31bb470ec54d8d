// Joins the GUI runtime to the engine and the forms, which it may not include.

#include "engine/keys/key_map.h"
#include "engine/screen/text_format.h"
#include "engine/startup/entry.h"
#include "engine/strings/hii_strings.h"
#include "forms/callback_state.h"
#include "forms/dynamic_pages.h"
#include "forms/refresh_events.h"
#include "gui/controls/widgets/upcalls.h"
#include "gui/runtime/upcalls.h"
#include "setupapp/rows/row_refresh.h"

namespace qorv {

SetupActionCode MapGuiKeyToAction(const SetupKeyRecord& key) {
  return InvokeMapKeyToActionHook(key);
}

std::u16string TranslatedCaption(StringId id) { return SetupText(id); }

void ApplyPendingFormChanges() {
  if (!gInConfigCall || !gHiiApplyBusy) ApplyHiiNotifications();
  if (!gInConfigCall && ApplySignalledRefreshes()) RefreshCurrentScreen();
}

std::u16string StripGuiEscapeSequences(std::u16string_view text) {
  return StripEscapeSequencesCopy(text);
}

efi::Handle GetProgramImageHandle() { return gImageHandle; }

}  // namespace qorv
