#include "engine/post/text_boot_menu.h"

#include <vector>

#include "engine/boot/boot_menu.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/screen/screen_buffer.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/screen_style.h"
#include "generated/string_ids.h"
#include "platform/handles.h"

namespace qorv {
namespace {

StringId NameOfItem(size_t item) {
  const std::optional<std::u16string> name = GetBootOptionName(item, ItemOrder::TableOrder);
  if (!name || IsBootMenuItemDisabled(item, ItemOrder::TableOrder, DisabledBy::Attribute))
    return UiPopupListItem::kOmitted;
  return AddHiiString(gSetupHiiHandle, *name);
}

void RunMenu(const PostManagerProtocol& manager) {
  const uint16_t enterSetup = CountBootMenuItems();
  std::vector<UiPopupListItem> items;
  items.reserve(enterSetup + 1U);
  for (size_t item = 0; item < enterSetup; ++item) items.push_back({.Text = NameOfItem(item)});
  items.push_back({.Text = StringId::EnterSetup});

  uint16_t choice = 0;
  const Status status =
      manager.OpenPostMenu(gSetupHiiHandle, StringId::SelectBootDevice, StringId::BootMenuHelp,
                           items.data(), static_cast<uint16_t>(items.size()), &choice);
  if (status == Status::Aborted) CallHook(HOOK_PROCEED_TO_BOOT);
  if (Failed(status)) return;
  if (choice == enterSetup) {
    gEnterSetupRequest = true;
  } else {
    gBootMenuSelection = choice;
  }
}

}  // namespace

Status ShowBootMenuFromPostManager() {
  const auto* manager = LocateProtocol<PostManagerProtocol>();
  if (manager == nullptr) return Status::NotFound;
  ClearScreenBuffer();
  InitTextScreenStyle();
  gBootMenuSelection = 0;
  RunMenu(*manager);
  return WriteBootFlow(BootFlowCondition::None);
}

}  // namespace qorv
