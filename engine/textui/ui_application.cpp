#include "engine/textui/ui_application.h"

#include <algorithm>

#include "engine/screen/screen_buffer.h"
#include "engine/session/entry_names.h"
#include "engine/textui/exit_requests.h"
#include "engine/textui/frame_clicks.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/variables/form_tables.h"
#include "forms/callback_state.h"
#include "forms/dynamic_pages.h"
#include "platform/scope_exit.h"

namespace qorv {

namespace {

// Where a page lists the form sets that were parsed at run time, they are no tabs of their own.
void FindFormSetList() {
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (IsListTemplate(control) &&
          ListKindOf(*FindSpecialCondition(control).Entry) == SpecialListKind::FormSets)
        AdoptRunTimeFormSets(page->PageId);
    }
  }
}

}  // namespace

UiApplication::~UiApplication() {
  gFormFrontEnd = {};
  gCurrentPageId = kRootPageId;
}

Status UiApplication::Initialize() {
  if (gPageList.empty()) return Status::OutOfResources;
  gFormFrontEnd = TextFormFrontEnd();
  FindFormSetList();
  AddMissingPages();
  ShowFirstTab();
  for (const SetupHotKeyEntry& entry : commands_.HotKeys) {
    hotKeys_.push_back(std::make_unique<UiHotKey>(entry));
    hotKeys_.back()->SetCallback([&entry](const UiReport*) { entry.Handler(); });
  }
  clickRegions_ = CreateFrameClickRegions();
  return Status::Success;
}

// Every page has a slot, whatever becomes of it, so that a page's id is its position.
void UiApplication::AddMissingPages() {
  while (pages_.size() < gPageList.size())
    pages_.push_back(std::make_unique<UiPage>(static_cast<uint16_t>(pages_.size())));
}

UiPage* UiApplication::Page(uint16_t pageId) const {
  const SetupPageRecord* record = GetPageRecord(pageId);
  return record && record->IsLive() && pageId < pages_.size() ? pages_[pageId].get() : nullptr;
}

std::optional<uint16_t> UiApplication::FindPageInHistory(uint16_t pageId) const {
  const auto entry = std::ranges::find(history_, pageId);
  if (entry == history_.end() || entry == history_.begin()) return std::nullopt;
  return *std::prev(entry);
}

void UiApplication::PushPageHistory(uint16_t pageId) {
  history_.erase(std::ranges::find(history_, pageId), history_.end());
  history_.push_back(pageId);
}

void UiApplication::ShowPage(uint16_t pageId) {
  if (Page(pageId) == nullptr) return;
  PushPageHistory(pageId);
  gCurrentPageId = pageId;
  RedrawRequested = true;
  RedrawMode = UiRedrawMode::WithinPageTree;
}

void UiApplication::ShowTab(uint16_t pageId) {
  if (Page(pageId) == nullptr) return;
  history_.clear();
  ShowPage(pageId);
  RedrawMode = UiRedrawMode::BetweenTabs;
}

void UiApplication::ShowFirstTab() {
  const std::vector<uint16_t> tabs = ListTabPages();
  ShowTab(tabs.empty() ? kRootPageId : tabs.front());
}

void UiApplication::FollowFormChanges() {
  for (const auto& page : pages_) page->RemoveControls();
  const ScopedValue busy(gHiiApplyBusy, true);
  ApplyHiiNotifications();
  FollowPageList();
}

void UiApplication::FollowPageList() {
  AddMissingPages();
  std::erase_if(history_, [this](uint16_t pageId) { return Page(pageId) == nullptr; });
  if (history_.empty()) return ShowFirstTab();
  gCurrentPageId = history_.back();
  RedrawRequested = true;
}

bool UiApplication::FindSetupHotKey(const SetupKeyRecord& key) const {
  return std::ranges::any_of(hotKeys_, [&](const auto& hotKey) { return hotKey->Matches(key); });
}

Status UiApplication::HandleAction(UiActionRecord& action) {
  const auto takesIt = [&](const auto& object) { return Succeeded(object->HandleAction(action)); };
  if (std::ranges::any_of(hotKeys_, takesIt) || std::ranges::any_of(clickRegions_, takesIt)) {
    // A handler's graphical dialog applies the form sets' changes while it is open.
    FollowPageList();
    return Status::Success;
  }
  const bool meansNothing =
      action.Type == UI_ACTION_KEY && (action.Key.IsLockKey() || action.Key.IsEmpty());
  return meansNothing ? Status::Success : Status::Unsupported;
}

void UiApplication::OnBootReturned() {
  InitTextScreenStyle();
  ForgetConsoleContents();
  RedrawRequested = true;
}

UiControl* FindControlOnCurrentPage(ControlType type, efi::HiiHandle handle, uint16_t questionId) {
  const UiPage* page = gUiApplication->CurrentPage();
  return page ? page->MainFrame().FindControl(type, handle, questionId) : nullptr;
}

}  // namespace qorv
