#pragma once

#include <cstdint>
#include <span>

#include "gui/kit/geometry.h"
#include "gui/runtime/element.h"
#include "platform/ref.h"
#include "platform/setup_action.h"

namespace qorv {

// Hears the pointer while it holds one of the application's slots. Points are screen pixels.
class IPointerListener {
 public:
  virtual void OnPointerMove(kit::Point) {}
  virtual void OnPrimaryDown(kit::Point) {}
  virtual void OnPrimaryUp(kit::Point) {}
  virtual void OnSecondaryDown(kit::Point) {}
  virtual void OnSecondaryUp(kit::Point) {}
  virtual void OnAuxButton(kit::Point) {}
  virtual void OnExtraButtonA(kit::Point) {}
  virtual void OnExtraButtonB(kit::Point) {}
  virtual void OnExtraButtonC(kit::Point) {}
  virtual void ResetHover() {}

 protected:
  ~IPointerListener() = default;
};

struct FocusNode {
  WeakRef<CElement> Element;
  bool Enabled = false;
  bool Focused = false;
};

enum class FocusQuery : uint8_t {
  PreviousEnabled = 1,  // Before the focused one.
  NextEnabled = 2,
  First = 3,
  Last = 4,
  LastEnabled = 5,
  FirstEnabled = 6,
  Focused = 7,
};

// Hears the keys and keeps the focus order. A node is valid until the order next changes.
class IKeyListener {
 public:
  // True when an element handled the key.
  virtual bool DispatchKey(SetupActionCode action) = 0;

  // Appends the element or, when it is listed already, only sets whether it is enabled.
  virtual const FocusNode& AddFocusable(CElement& element, bool enabled) = 0;
  // Puts the elements, an unbroken run of the order, into this order.
  virtual void ReorderFocusables(std::span<CElement* const> elements) = 0;
  // These two do nothing when the anchor is null or not listed.
  virtual void InsertFocusablesAfter(CElement* anchor, std::span<CElement* const> elements) = 0;
  virtual void RemoveFocusables(CElement* anchor, std::span<CElement* const> elements) = 0;
  virtual void ClearFocusables() = 0;

  virtual void FocusFirst() = 0;
  // The focused node; when there is none or it is disabled, after `FocusFirst`.
  virtual const FocusNode* GetFocusNode() = 0;
  // Ignored for an element that is null, not listed or disabled.
  virtual void SetFocus(CElement* element) = 0;
  virtual void DropFocus(CElement* element) = 0;
  // Null when nothing qualifies.
  virtual CElement* QueryFocusable(FocusQuery query) = 0;

 protected:
  ~IKeyListener() = default;
};

}  // namespace qorv
