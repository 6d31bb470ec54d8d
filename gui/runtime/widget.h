#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "gui/runtime/element.h"
#include "platform/ref.h"

namespace qorv {

// One static record for each class that must be recognised at run time.
struct WidgetClassInfo {
  std::u16string_view Name;
};

// The behaviour behind one element: it paints the element and handles its input.
//
// Ownership: a parent element holds its children, and an element holds its owner widget. Make a
// widget with `CreateWidget`; destroy it, with all below it, by `GetElement()->RemoveFromParent()`.
// A widget may keep plain pointers to the elements and widgets that it made below its own element,
// but its destructor must not use them: they go first. Anything else is kept as a `WeakRef`.
//
// A handler may rebuild the screen that it runs in. The element holds itself (and so its widget
// and its subtree) while it calls a handler, but may have lost its parent afterwards. Code that is
// entered another way (a timer client, an animation client) calls `KeepAlive` itself.
class CWidget : public RefCounted {
 public:
  // Makes the widget's element, as the last child of `parent`, and tells the parent's layout.
  explicit CWidget(CElement& parent);

  // Null once the element has been destroyed, which only a holder of a `Ref` can see.
  CElement* GetElement() const { return element_; }
  // Called by the element when it takes or gives up the widget.
  void SetElement(CElement* element) { element_ = element; }

  // Keeps the widget, its element and the subtree alive for as long as the result lives.
  [[nodiscard]] Ref<CElement> KeepAlive() const { return Ref<CElement>(element_); }

  // Draws in the element's own coordinates, over its background colour and image.
  virtual void Paint(kit::Canvas&) {}

  // These pass the event to the parent element.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnPointerUpOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnAuxButton(const PointerEvent& event);
  virtual void OnPointerHover(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnDrag(const PointerEvent&) {}
  // True when the key was handled; otherwise the parents are asked.
  virtual bool OnKey(SetupActionCode) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}
  virtual void OnTimer(uint32_t /*argument*/) {}
  virtual void OnCommand(Command) {}
  virtual void OnSelectedChanged() {}

  // Free for derived classes; reached through the element's `OwnerHookA` to `OwnerHookE`.
  virtual uint64_t HookA() { return 0; }
  virtual void HookB() {}
  virtual uint64_t HookC() { return 0; }
  virtual void HookD() {}
  virtual void HookE() {}

  // Compares records, not names, and knows nothing of base classes.
  virtual bool IsKindOf(const WidgetClassInfo& info) const { return classInfo_ == &info; }
  void SetClassInfo(const WidgetClassInfo& info) { classInfo_ = &info; }
  const WidgetClassInfo* GetClassInfo() const { return classInfo_; }

 protected:
  // For a widget that is given its element later, by `CElement::SetOwner`.
  CWidget() = default;

 private:
  void PassToParent(void (CElement::*handler)(const PointerEvent&), const PointerEvent& event);

  const WidgetClassInfo* classInfo_ = nullptr;
  CElement* element_ = nullptr;
};

// Builds a widget under `parent`. The tree owns it.
template <class Widget, class... Args>
Widget& CreateWidget(CElement& parent, Args&&... args) {
  return *MakeRef<Widget>(parent, std::forward<Args>(args)...);
}

}  // namespace qorv
