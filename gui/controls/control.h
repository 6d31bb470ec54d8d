#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gui/controls/control_attribute.h"
#include "gui/controls/control_codes.h"
#include "gui/controls/control_event.h"
#include "gui/controls/control_style.h"
#include "gui/controls/geometry.h"
#include "gui/controls/panel_widget.h"
#include "gui/controls/value.h"
#include "gui/runtime/animation.h"
#include "gui/runtime/application.h"

namespace qorv {

// The element that last reported the focus upward: first the focused control's, then that of each
// container in turn, so that the next container up learns through which child the focus came.
extern WeakRef<CElement> gLastFocusedElement;

// What the layout attributes tell a container, in design pixels.
struct LayoutParameters {
  ListOrientation Orientation = ListOrientation::Unset;
  int ExtraCrossSize = 0;
  int MarginX = 0;
  int MarginY = 0;
  int SpacingX = 0;
  int SpacingY = 0;
  int ListStartOffset = 0;
  int ListGap = 0;
};

// The edge of a viewport with which scrolling lines an element up.
enum class ViewportEdge : uint8_t { Near, Far };

// The base of every control and container: a panel that is bound to an item of a screen, is
// configured by attributes, and reports the user's actions to the screen's handler.
class CControl : public CPanelWidget, public IAnimationClient {
 public:
  explicit CControl(CElement& parent);

  // These keep the flags and tell the enclosing control; a subclass then updates its look.
  void OnPointerHover(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnSelectedChanged() override;
  // Turns navigation keys into commands to the enclosing control.
  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;
  bool IsKindOf(const WidgetClassInfo& info) const override;

  // Performs the control's action, as Enter or a click would.
  virtual void Activate() {}
  // An override calls this first and then walks the list for its own ids.
  virtual void SetAttributes(ControlAttributeList attributes);
  virtual void SetData(ControlData data);
  virtual void SetValue(ControlValue value);
  virtual void SetState(ControlState state);
  virtual void SetFocusable(bool focusable);
  // Enters a focusable control in the focus order, or updates its entry to its state.
  virtual void RegisterFocusable();
  // The element in which child controls are created; null for a control that takes none.
  virtual CElement* GetChildContainer() { return nullptr; }
  // Gives the panel the colours of the visual state. Only subclasses call it.
  virtual void UpdateVisualState();

  virtual void SetItem(GuiItemRecord* item) { item_ = item; }
  virtual void SetValueKind(ValueKind kind) { valueKind_ = kind; }
  virtual void SetValueStorage(ValueStorage storage) { valueStorage_ = storage; }
  virtual void SetEventHandler(ControlEventHandler handler) { handler_ = std::move(handler); }

  GuiItemRecord* GetItem() const { return item_; }
  ValueKind GetValueKind() const { return valueKind_; }
  const ControlData& GetData() const { return data_; }
  const ControlValue& GetValue() const { return value_; }
  ControlState GetState() const { return state_; }
  VisualState GetVisualState() const;
  bool HasEventHandler() const { return static_cast<bool>(handler_); }
  // Neither grayed nor hidden.
  bool AcceptsInput() const { return state_ == ControlState::Normal; }
  // Has a handler and an item, and is focusable: a click on it does something.
  bool IsClickable() const;

  // The key that is being handled.
  static char16_t GetKeyChar();
  static efi::ScanCode GetKeyScanCode();
  // Null when `extended` asks for the key-code interface's further bytes and there are none.
  static const SetupKeyRecord* GetKeyData(bool extended);

  // The focus order; see IKeyListener.
  static CElement* QueryFocusable(FocusQuery query);
  static void ReorderFocusables(std::span<CElement* const> elements);
  static void InsertFocusablesAfter(CElement* anchor, std::span<CElement* const> elements);
  static void RemoveFocusables(CElement* anchor, std::span<CElement* const> elements);

  ControlStyle Style;
  LayoutParameters LayoutParam;
  bool Hovered = false;
  bool Focused = false;
  bool Selected = false;

 protected:
  // Calls the event handler, if there is one, and gives its result. The handler may rebuild the
  // screen: the control is held meanwhile, but its element may have no parent afterwards.
  bool Report(ControlEventCode code, const ControlEventValue& value = {});
  // Sends a command to the nearest enclosing control.
  void PassOn(Command command);

  // Slides `content` until `child` lies `margin` pixels inside that edge of `viewport`.
  void PlaceNear(CElement& content, const CElement& child, const CElement& viewport, int margin,
                 Axis axis, ViewportEdge edge);
  // The same on the vertical axis, at once.
  void PlaceNearImmediate(CElement& content, const CElement& child, const CElement& viewport,
                          int margin, ViewportEdge edge);
  // Ends a slide that is under way where it was heading.
  void FinishSlide();
  // Where `element` comes to rest: the end of its slide, or its place when it is not sliding.
  kit::Point RestingPlaceOf(const CElement& element) const;
  // Sends a slide of `element` that is under way to `to`, or puts it there when there is none.
  void RedirectSlide(CElement& element, kit::Point to);
  void OnAnimationStep(uint32_t id, double progress) override;

 private:
  void ApplyToElement(const ControlAttribute& attribute);
  void SetInset(Axis axis, int inset);

  GuiItemRecord* item_ = nullptr;
  ControlState state_ = ControlState::Normal;
  ValueKind valueKind_ = ValueKind::None;
  ValueStorage valueStorage_ = ValueStorage::None;
  ControlEventHandler handler_;
  ControlData data_;
  ControlValue value_;
  CAnimation slideAnimation_;
  SlidePath slidePath_;
  WeakRef<CElement> slideElement_;
};

// The control that owns `element`, if a control does.
CControl* ControlOf(const CElement& element);

// The owner of `element`, if it is of a class that has a `kClassInfo`, and just of that class.
template <typename Widget>
Widget* OwnerAs(const CElement& element) {
  CWidget* owner = element.GetOwner();
  return owner && owner->IsKindOf(Widget::kClassInfo) ? static_cast<Widget*>(owner) : nullptr;
}

// The key action that a control turns into this navigation command.
std::optional<SetupActionCode> ActionOfCommand(Command command);

}  // namespace qorv
