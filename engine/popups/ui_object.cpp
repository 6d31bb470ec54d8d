#include "engine/popups/ui_object.h"

namespace qorv {

SetupActionCode UiActionRecord::Code() const {
  if (Type == UI_ACTION_KEY) return InvokeMapKeyToActionHook(Key);
  return Type == UI_ACTION_CLICK ? InvokeMapMouseToActionHook(Click) : SETUP_ACTION_NONE;
}

void UiObject::Report(const UiReport& report) const {
  if (callback_) callback_(&report);
}

void UiObject::ReportCancelled() const {
  if (callback_) callback_(nullptr);
}

}  // namespace qorv
