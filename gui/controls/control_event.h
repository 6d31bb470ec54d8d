#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>

#include "gui/controls/control_codes.h"
#include "gui/controls/value.h"

namespace qorv {

// What a screen binds a control to. Controls hand it back and never look inside.
struct GuiItemRecord;

// What comes with an event; std::monostate is "no value". Texts and characters belong to the
// control and last until the handler returns.
using ControlEventValue = std::variant<std::monostate,
                                       uint64_t,             // A number, a flag or an index.
                                       std::u16string_view,  // An edited text.
                                       efi::Time,            // An edited date or time.
                                       EntryOrder,           // The new order of a reorder list.
                                       GuiItemRecord*,       // CONTROL_EVENT_PAGE_SELECT.
                                       char16_t*>;  // A password key; the handler may change it.

// Receives every user action of a control. The result matters only for a key action that a page
// passes on: true keeps the key from the enclosing controls. A handler may destroy the control.
using ControlEventHandler =
    std::function<bool(GuiItemRecord* item, ControlEventCode code, const ControlEventValue& value)>;

}  // namespace qorv
