#pragma once

#include "engine/popups/ui_object.h"
#include "engine/upcalls.h"

namespace qorv {

// These show nothing. Each waits for one kind of action, runs its callback and uses the action up.

class UiHotKey : public UiObject {
 public:
  explicit UiHotKey(const SetupHotKeyEntry& entry) : key_(entry.Key) {}

  bool Matches(const SetupKeyRecord& key) const { return KeyMatches(key, key_); }
  Status HandleAction(UiActionRecord& action) override;

 private:
  const PostKey key_;
};

// In cells, all inclusive, on a screen of that many columns.
struct ClickRegion {
  size_t ScreenColumns;
  size_t Left, Top, Right, Bottom;
};

class UiHotClick : public UiObject {
 public:
  explicit UiHotClick(const ClickRegion& region) : region_(region) {}

  Status HandleAction(UiActionRecord& action) override;
  // The click that the callback is run for, and its row counted from the region's top.
  const MouseClickRecord& Click() const { return click_; }
  size_t ClickedLine() const { return click_.Row - region_.Top; }

 private:
  bool Contains(const MouseClickRecord& click) const;

  const ClickRegion region_;
  MouseClickRecord click_{};
};

}  // namespace qorv
