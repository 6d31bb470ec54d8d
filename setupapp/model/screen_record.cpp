/*
 * Each chained step writes into the one node that a ScreenRecord owns and passes the same object
 * on as an rvalue, so a whole table is built without copying a node. Event steps store their
 * handler in the node's item and also make the node selectable. Sources and handlers are only
 * stored here, so whatever they capture by reference must outlive the node. Once Build has moved
 * the node out, as AppendChildNode does for a child, the record holds null and no further step may
 * be called on it.
 */
#include "setupapp/model/screen_record.h"

#include "setupapp/model/modal.h"

namespace qorv {

// The template constructor delegates here before it applies its styles, so AddStyle has a node to
// write to.
ScreenRecord::ScreenRecord(ControlClassCode controlClass)
    : node_(std::make_unique<GuiNodeRecord>()) {
  node_->Class = controlClass;
}

void ScreenRecord::Add(ScreenRecord&& child) { AppendChildNode(*node_, std::move(child)); }

// Runs once for each style argument, from left to right, on the same attributes.
void ScreenRecord::AddStyle(LayoutEntries entries) {
  BuildControlAttributes(node_->Attributes, entries);
}

ScreenRecord&& ScreenRecord::WithLayoutId(LayoutId id) && {
  node_->Layout = id;
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::WithType(GuiItemType type) && {
  node_->Item.Type = type;
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::TakesFocus(bool focusable) && {
  node_->Focusable = focusable;
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::Showing(StringId text) && {
  node_->Kind = ValueKind::String;
  SetNodeText(*node_, text);
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::Showing(std::u16string text) && {
  node_->Kind = ValueKind::String;
  SetNodeText(*node_, std::move(text));
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::Showing(ValueKind kind, std::function<ControlData()> source) && {
  node_->Kind = kind;
  node_->Item.From.Text = std::move(source);
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::Accepting(ValueStorage storage,
                                       std::function<ControlValue()> source) && {
  node_->Storage = storage;
  node_->Item.From.Value = std::move(source);
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::WithState(std::function<ControlState()> source) && {
  node_->Item.From.State = std::move(source);
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::WithDefaultFocus(std::function<GuiItemRecord*()> source) && {
  node_->Item.From.DefaultFocus = std::move(source);
  return std::move(*this);
}

ScreenRecord&& ScreenRecord::Selectable() && {
  node_->Selectable = true;
  return std::move(*this);
}

// Wraps the action in a handler that drops the event's value. It ends up in On.Select, the slot
// that OnValue fills too, so of the two the later call on a node replaces the earlier.
ScreenRecord&& ScreenRecord::OnSelect(Action action) && {
  return std::move(*this).OnValue(
      [action = std::move(action)](const ControlEventValue&) { action(); });
}

ScreenRecord&& ScreenRecord::OnValue(std::function<void(const ControlEventValue&)> handler) && {
  node_->Item.On.Select = std::move(handler);
  return std::move(*this).Selectable();
}

ScreenRecord&& ScreenRecord::OnNotify(std::function<void(const ControlEventValue&)> handler) && {
  node_->Item.On.Notify = std::move(handler);
  return std::move(*this).Selectable();
}

ScreenRecord&& ScreenRecord::OnCancel(Action action) && {
  node_->Item.On.Cancel = std::move(action);
  return std::move(*this).Selectable();
}

ScreenRecord&& ScreenRecord::OnRefresh(Action action) && {
  node_->Item.On.Refresh = std::move(action);
  return std::move(*this).Selectable();
}

ScreenRecord&& ScreenRecord::OnEditBegan(Action action) && {
  node_->Item.On.EditBegan = std::move(action);
  return std::move(*this).Selectable();
}

// Enables the NotifyHover attribute along with the handler, so the caller need not add that style.
ScreenRecord&& ScreenRecord::OnHover(std::function<void(bool)> handler) && {
  node_->Item.On.Hover = std::move(handler);
  AddStyle(Enable(Attribute::NotifyHover));
  return std::move(*this).Selectable();
}

ScreenRecord&& ScreenRecord::OnKey(
    std::function<bool(ControlEventCode, const ControlEventValue&)> handler) && {
  node_->Item.On.Key = std::move(handler);
  return std::move(*this).Selectable();
}

GuiNodeRecord& AppendChildNode(GuiNodeRecord& parent, ScreenRecord&& child) {
  return AppendChildNode(parent, std::move(child).Build());
}

// Made selectable by hand, since no handler is set that would do it; Popup gets the same through
// OnCancel.
ScreenRecord FullScreenRoot() { return Frame(FullScreen()).Selectable(); }

ScreenRecord Popup() {
  return ScreenRecord(ControlClassCode::Popup, FullScreen())
      .WithType(GuiItemType::PopupRoot)
      .OnCancel(CloseDialog);
}

// Both closures refer to the caller's `order`, which must therefore live as long as the node.
ScreenRecord ReorderList(EntryOrder& order) {
  return ScreenRecord(ControlClassCode::ReorderList)
      .Showing(ValueKind::OneOf, [&order] { return ControlData(order); })
      .OnValue([&order](const ControlEventValue& value) {
        // Replaces the whole order after a drop. An event that carries another kind of value
        // changes nothing.
        if (const auto* dropped = std::get_if<EntryOrder>(&value)) order = *dropped;
      });
}

// The shown value is 0 at every update, so the node itself does not remember a chosen row; that is
// left to `choose`. `rows` is called without a test and so must not be null.
ScreenRecord RowList(std::function<RowTexts()> rows, std::function<void(size_t)> choose) {
  return ScreenRecord(ControlClassCode::ListBox)
      .Showing(ValueKind::OneOf, [] { return ControlData(uint64_t{0}); })
      .Accepting(ValueStorage::OptionList,
                 [rows = std::move(rows)] { return ControlValue(OptionList{rows()}); })
      .OnValue([choose = std::move(choose)](const ControlEventValue& value) {
        const auto* row = std::get_if<uint64_t>(&value);
        if (row && choose) choose(*row);
      });
}

}  // namespace qorv
