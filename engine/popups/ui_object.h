#pragma once

#include <functional>

#include "engine/keys/key_map.h"
#include "platform/bytes.h"

namespace qorv {

enum UiActionType : uint32_t { UI_ACTION_NONE, UI_ACTION_KEY, UI_ACTION_TIMER, UI_ACTION_CLICK };

// One thing that happened. Only the member that the type names has a meaning.
struct UiActionRecord {
  UiActionType Type = UI_ACTION_NONE;
  SetupKeyRecord Key{};
  uint32_t Ticks = 0;  // tenths of a second
  MouseClickRecord Click{};

  // What the hooks map the key or the click to.
  SetupActionCode Code() const;
};

// What an object tells its owner.
struct UiReport {
  // The button, list entry or page that was chosen.
  uint16_t Index = 0;
  // The value that was entered, and where it belongs. The bytes are the sender's.
  uint32_t VariableIndex = 0;
  uint16_t Offset = 0;
  uint16_t Width = 0;
  ByteSpan Value;
};

// A null report means that the user cancelled. A callback must not destroy its sender.
using UiCallback = std::function<void(const UiReport* report)>;

// The root of everything on a text-mode screen.
class UiObject {
 public:
  UiObject() = default;
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;
  virtual ~UiObject() = default;

  // Draws into the screen buffer and marks the rows dirty.
  virtual Status Draw() { return Status::Success; }
  // Unsupported leaves the action to others.
  virtual Status HandleAction(UiActionRecord& /*action*/) { return Status::Unsupported; }

  void SetCallback(UiCallback callback) { callback_ = std::move(callback); }

 protected:
  void Report(const UiReport& report) const;
  void ReportCancelled() const;

 private:
  UiCallback callback_;
};

}  // namespace qorv
