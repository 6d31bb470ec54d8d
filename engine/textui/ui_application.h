#pragma once

#include <memory>
#include <vector>

#include "engine/boot/boot_control_action.h"
#include "engine/popups/ui_input_source.h"
#include "engine/textui/ui_hot_objects.h"
#include "engine/textui/ui_page.h"
#include "engine/upcalls.h"

namespace qorv {

// What the text front end leaves to the setup application.
struct UiCommands {
  std::span<const SetupHotKeyEntry> HotKeys = SetupHotKeyTable;
  void (*RunExitAction)(uint16_t id) = RunExitPageAction;
};

// What kind of page switch a redraw request follows.
enum class UiRedrawMode : uint32_t { None, BetweenTabs, WithinPageTree };

// The root of the text-mode setup: the pages, the way that the user came, the hot keys and the
// click regions. README.md describes the loop that drives it.
class UiApplication final : public UiObject, public BootActionHost {
 public:
  explicit UiApplication(UiCommands commands = {}) : commands_(commands) {}
  ~UiApplication() override;

  // Makes the pages and shows the first tab. The forms must be parsed and the screen style chosen.
  Status Initialize();
  // Hot keys and clicks. Keys that mean nothing by themselves, such as Caps Lock, count as handled.
  Status HandleAction(UiActionRecord& action) override;

  UiInputSource& Input() { return input_; }
  bool FindSetupHotKey(const SetupKeyRecord& key) const;

  // Null for a page without a live form set.
  UiPage* Page(uint16_t pageId) const;
  UiPage* CurrentPage() const { return Page(CurrentPageId()); }
  uint16_t CurrentPageId() const { return history_.empty() ? kRootPageId : history_.back(); }
  // The page that this one was entered from, on the way to the current one.
  std::optional<uint16_t> FindPageInHistory(uint16_t pageId) const;
  // Entering a page that lies on the way so far cuts the way there.
  void ShowPage(uint16_t pageId);
  // The way starts afresh at this page.
  void ShowTab(uint16_t pageId);
  // Applies the queued changes of the form sets. No driver may be running.
  void FollowFormChanges();

  // The next Draw of the current page is a complete one. Whoever drives the application clears it.
  bool RedrawRequested = true;
  // Drawing the page resets it.
  UiRedrawMode RedrawMode = UiRedrawMode::None;
  // The user has chosen to leave.
  bool ExitRequested = false;

 private:
  void OnSaveAnswered(bool saved) override { ExitRequested = saved; }
  void OnBootStarting() override { input_.ClearAction(); }
  void OnBootReturned() override;
  void RunExitAction(uint16_t action) override { commands_.RunExitAction(action); }

  void AddMissingPages();
  void ShowFirstTab();
  void FollowPageList();
  void PushPageHistory(uint16_t pageId);

  const UiCommands commands_;
  UiInputSource input_;
  std::vector<std::unique_ptr<UiPage>> pages_;  // by page id
  std::vector<uint16_t> history_;               // ends with the current page
  std::vector<std::unique_ptr<UiHotKey>> hotKeys_;
  std::vector<std::unique_ptr<UiHotClick>> clickRegions_;
};

// Null unless the text-mode setup runs.
extern std::unique_ptr<UiApplication> gUiApplication;

// Null when a driver's callback, or anything else, has led away from the control's page.
UiControl* FindControlOnCurrentPage(ControlType type, efi::HiiHandle handle, uint16_t questionId);

}  // namespace qorv
