// The payload of a node: where its text and value come from, and what the user's actions on it do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/controls/control_event.h"
#include "platform/string_id.h"

namespace qorv {

struct GuiNodeRecord;
struct RowQuestion;

enum ItemKind : uint32_t {
  ITEM_KIND_ENGINE_CONTROL = 4096,  // Shows a question or a page of the forms.
  ITEM_KIND_STATIC = 4097,          // Belongs to one of the program's own screens.
};

// The roles that code outside an item's own screen has to recognise. Everything else about an item
// is in its handlers, so a new screen adds nothing here.
enum class GuiItemType : uint32_t {
  None = 0,
  QuestionPrompt = 0x10000,
  QuestionValue = 0x10002,
  FormTab = 0x10004,
  RowIndicator = 0x10005,
  FormPage = 0x10010,
  RowsHolder = 0x10011,
  QuestionRow = 0x10012,
  ReportedPassword = 0x1003A,  // A password field that reports its text on Enter.
  PopupRoot = 0x10100,         // The screen that was on display stays visible beneath it.
};

// Where an item's content comes from. Each source is asked again whenever the node is marked.
struct ItemSources {
  std::function<ControlData()> Text;
  std::function<ControlValue()> Value;
  std::function<ControlState()> State;
  // Roots only: the item to focus when the screen has no other usable focus.
  std::function<GuiItemRecord*()> DefaultFocus;
};

// What HandleControlEvent calls. A handler may free its own screen: the memory lasts until the
// event is over.
struct ItemHandlers {
  std::function<void(const ControlEventValue&)> Select;
  std::function<void(const ControlEventValue&)> Notify;
  // Esc, or a release outside a list. An item without this handler leaves it to its parent.
  std::function<void()> Cancel;
  // The refresh tick, while the item's screen is on display. Roots get one every second.
  std::function<void()> Refresh;
  std::function<void()> EditBegan;
  std::function<void(bool hovered)> Hover;
  // A key that no control used, or a password field's key with its character. True consumes it.
  std::function<bool(ControlEventCode action, const ControlEventValue&)> Key;
};

struct GuiItemRecord {
  ItemKind Kind = ITEM_KIND_STATIC;
  GuiItemType Type = GuiItemType::None;
  GuiNodeRecord* Node = nullptr;

  // The text of an item without a text source: one of the program's own strings.
  StringId String{};
  ItemSources From;
  ItemHandlers On;

  // What the control was last given, so that only differences are repainted.
  ControlData Text;
  ControlValue Value;
  ControlState State = ControlState::Normal;

  // Question rows and their children. The row's node owns it.
  RowQuestion* Question = nullptr;
  // Form pages.
  uint16_t PageKey = 0;
  uint16_t FormId = 0;
};

// What the item shows now, in the current language.
ControlData GetItemText(const GuiItemRecord& item);
ControlState GetItemConditionState(const GuiItemRecord& item);

}  // namespace qorv
