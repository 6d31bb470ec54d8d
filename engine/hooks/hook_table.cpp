#include "engine/hooks/hook_table.h"

#include <algorithm>

namespace qorv {

const HookGroup* FindHookRange(uint32_t id) {
  const auto group = std::ranges::find(SetupHookTable, id, &HookGroup::Id);
  return group != SetupHookTable.end() ? &*group : nullptr;
}

}  // namespace qorv
