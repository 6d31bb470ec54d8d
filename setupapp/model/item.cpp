#include "setupapp/model/item.h"

#include "engine/strings/hii_strings.h"

namespace qorv {

ControlData GetItemText(const GuiItemRecord& item) {
  return item.From.Text ? item.From.Text() : SetupText(item.String);
}

ControlState GetItemConditionState(const GuiItemRecord& item) {
  return item.From.State ? item.From.State() : ControlState::Normal;
}

}  // namespace qorv
