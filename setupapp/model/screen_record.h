// A screen's table is one expression, nested as the screen is:
//
//   Popup().Holding(
//       Label(StringId::Question, At(225, 239), Width(600), style::kTitle),
//       Button(StringId::Ok, OnOk, At(520, 534), style::kDialogButton))
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "setupapp/model/node.h"

namespace qorv {

// Describes one node and, through Holding, the nodes below it.
class [[nodiscard]] ScreenRecord {
 public:
  using Action = std::function<void()>;

  template <typename... Styles>
  explicit ScreenRecord(ControlClassCode controlClass, const Styles&... styles)
      : ScreenRecord(controlClass) {
    (AddStyle(styles), ...);
  }
  explicit ScreenRecord(ControlClassCode controlClass);

  // The children, in display order.
  template <std::same_as<ScreenRecord>... Records>
  ScreenRecord&& Holding(Records&&... children) && {
    (Add(std::move(children)), ...);
    return std::move(*this);
  }
  // The same, for children that a loop makes.
  void Add(ScreenRecord&& child);

  // The name by which NodeNamed finds the node: a non-zero enumerator of the screen's own.
  template <typename Enum>
  ScreenRecord&& Named(Enum id) && {
    node_->Id = static_cast<uint32_t>(id);
    return std::move(*this);
  }
  template <typename... Styles>
  ScreenRecord&& Styled(const Styles&... styles) && {
    (AddStyle(styles), ...);
    return std::move(*this);
  }
  ScreenRecord&& WithLayoutId(LayoutId id) &&;
  ScreenRecord&& WithType(GuiItemType type) &&;
  ScreenRecord&& TakesFocus(bool focusable) &&;

  // Content; see ItemSources.
  ScreenRecord&& Showing(StringId text) &&;
  ScreenRecord&& Showing(std::u16string text) &&;
  ScreenRecord&& Showing(ValueKind kind, std::function<ControlData()> source) &&;
  ScreenRecord&& Accepting(ValueStorage storage, std::function<ControlValue()> source) &&;
  ScreenRecord&& WithState(std::function<ControlState()> source) &&;
  ScreenRecord&& WithDefaultFocus(std::function<GuiItemRecord*()> source) &&;

  // Behaviour; see ItemHandlers. Any of these makes the node selectable.
  ScreenRecord&& Selectable() &&;
  ScreenRecord&& OnSelect(Action action) &&;
  ScreenRecord&& OnValue(std::function<void(const ControlEventValue&)> handler) &&;
  ScreenRecord&& OnNotify(std::function<void(const ControlEventValue&)> handler) &&;
  ScreenRecord&& OnCancel(Action action) &&;
  ScreenRecord&& OnRefresh(Action action) &&;
  ScreenRecord&& OnEditBegan(Action action) &&;
  ScreenRecord&& OnHover(std::function<void(bool hovered)> handler) &&;
  ScreenRecord&& OnKey(std::function<bool(ControlEventCode, const ControlEventValue&)> handler) &&;

  GuiNodeRecord& Node() const { return *node_; }
  NodePtr Build() && { return std::move(node_); }

 private:
  void AddStyle(LayoutEntries entries);

  NodePtr node_;
};

GuiNodeRecord& AppendChildNode(GuiNodeRecord& parent, ScreenRecord&& child);

// A container that places its children where their own layouts say.
template <typename... Styles>
ScreenRecord Frame(const Styles&... styles) {
  return ScreenRecord(ControlClassCode::Page, styles...);
}

// A container that places its children one after another, wrapping into rows.
template <typename... Styles>
ScreenRecord Box(const Styles&... styles) {
  return ScreenRecord(ControlClassCode::Box, styles...);
}

// A rectangle of one colour.
template <typename... Styles>
ScreenRecord Plate(Argb color, const Styles&... styles) {
  return Frame(Background(color), styles...);
}

template <typename... Styles>
ScreenRecord Picture(ImageId image, const Styles&... styles) {
  return ScreenRecord(ControlClassCode::ImageBox, styles..., Set(Attribute::Image, image));
}

// `text` is a StringId or a std::u16string.
template <typename Text, typename... Styles>
ScreenRecord Label(Text text, const Styles&... styles) {
  return ScreenRecord(ControlClassCode::TextLabel, styles...).Showing(std::move(text));
}

template <typename Text, typename... Styles>
ScreenRecord Button(Text text, ScreenRecord::Action action, const Styles&... styles) {
  return ScreenRecord(ControlClassCode::PushButton, styles...)
      .Showing(std::move(text))
      .OnSelect(std::move(action));
}

// The root of a screen that covers the display.
ScreenRecord FullScreenRoot();
// The root of a screen that lies over the one on display. Esc runs CloseDialog.
ScreenRecord Popup();

// A list whose children the user drags into another order. `order` names them as they stand.
ScreenRecord ReorderList(EntryOrder& order);

using RowTexts = std::vector<std::u16string>;

// A list of texts. `rows` is asked whenever the node is updated; `choose` may be null.
ScreenRecord RowList(std::function<RowTexts()> rows, std::function<void(size_t row)> choose);

}  // namespace qorv
