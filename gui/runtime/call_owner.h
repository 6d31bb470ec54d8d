#pragma once

#include "gui/runtime/widget.h"

namespace qorv {

// Calls a handler of the element's owner, if it has one. The handler may remove the element from
// its screen, so both are held meanwhile.
template <class Result, class... Params, class... Args>
Result CallOwner(CElement* element, Result (CWidget::*handler)(Params...), Args&&... args) {
  const Ref<CElement> held(element);
  const Ref<CWidget> owner(element ? element->GetOwner() : nullptr);
  if (!owner) return Result();
  return ((*owner).*handler)(std::forward<Args>(args)...);
}

}  // namespace qorv
