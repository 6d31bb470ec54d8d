#pragma once

#include <vector>

#include "gui/runtime/input_listeners.h"

namespace qorv {

// Keeps the focus order and delivers keys. A destroyed element drops out of the order by itself.
class CFocusManager final : public IKeyListener {
 public:
  // Offers the key to the focused element and then to its ancestors; with no focus, to the
  // compositor's key target alone.
  bool DispatchKey(SetupActionCode action) override;
  const FocusNode& AddFocusable(CElement& element, bool enabled) override;
  void ReorderFocusables(std::span<CElement* const> elements) override;
  void InsertFocusablesAfter(CElement* anchor, std::span<CElement* const> elements) override;
  void RemoveFocusables(CElement* anchor, std::span<CElement* const> elements) override;
  void ClearFocusables() override;
  void FocusFirst() override;
  const FocusNode* GetFocusNode() override;
  void SetFocus(CElement* element) override;
  void DropFocus(CElement* element) override;
  CElement* QueryFocusable(FocusQuery query) override;

  CElement* GetFocusedElement() { return QueryFocusable(FocusQuery::Focused); }

 private:
  using Nodes = std::vector<FocusNode>;

  void ForgetDestroyedElements();
  Nodes::iterator Find(const CElement* element);
  Nodes::iterator FindFocused();
  void SendFocusOut(CElement& element);
  // False when the element took the focus back while it was told that it loses it, as a field
  // does whose text was refused: it then keeps the focus.
  bool ReleaseFocus();

  Nodes nodes_;
  WeakRef<CElement> leaving_;  // Is being told that it loses the focus.
  uint32_t focusGiven_ = 0;    // Counts the times that an element was given the focus.
};

// The pointer router's focus manager, which is the application's only key listener.
CFocusManager& GetFocusManager();

}  // namespace qorv
