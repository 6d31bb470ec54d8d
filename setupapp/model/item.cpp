#include "setupapp/model/item.h"

#include "engine/strings/hii_strings.h"

namespace qorv {

ControlData GetItemText(const GuiItemRecord& item) {
  return item.From.Text ? item.From.Text() : OwnText(item.String);
}

ControlState GetItemConditionState(const GuiItemRecord& item) {
  return item.From.State ? item.From.State() : ControlState::Normal;
}

std::u16string OwnText(StringId id) { return GetHiiString(gSetupHiiHandle, id).value_or(u""); }

}  // namespace qorv
