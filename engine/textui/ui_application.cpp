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
  gCurrentFormId = kRootPageId;
}

Status UiApplication::Initialize() {
  if (gPageList.empty()) return Status::OutOfResources;
  gFormFrontEnd = TextFormFrontEnd();
  FindFormSetList();
  AddMissingPages();
  ShowFirstTab();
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

std::optional<uint16_t> UiApplication::PreviousPage() const {
  if (history_.size() < 2) return std::nullopt;
  return history_[history_.size() - 2];
}

void UiApplication::ShowPage(uint16_t pageId) {
  if (Page(pageId) == nullptr) return;
  history_.erase(std::ranges::find(history_, pageId), history_.end());
  history_.push_back(pageId);
  gCurrentFormId = pageId;
  RedrawRequested = true;
}

void UiApplication::ShowTab(uint16_t pageId) {
  if (Page(pageId) == nullptr) return;
  history_.clear();
  ShowPage(pageId);
}

void UiApplication::ShowFirstTab() {
  const std::vector<uint16_t> tabs = ListTabPages();
  ShowTab(tabs.empty() ? kRootPageId : tabs.front());
}

void UiApplication::FollowFormChanges() {
  if (gInConfigCall) return;
  for (const auto& page : pages_) page->RemoveControls();
  const ScopedValue busy(gHiiApplyBusy, true);
  ApplyHiiNotifications();
  AddMissingPages();
  std::erase_if(history_, [this](uint16_t pageId) { return Page(pageId) == nullptr; });
  history_.empty() ? ShowFirstTab() : ShowPage(history_.back());
}

const SetupHotKeyEntry* UiApplication::HotKeyFor(const SetupKeyRecord& key) const {
  for (const SetupHotKeyEntry& hotKey : commands_.HotKeys) {
    if (KeyMatches(key, hotKey.Key)) return &hotKey;
  }
  return nullptr;
}

Status UiApplication::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_CLICK) {
    RETURN_IF_ERROR(HandleFrameClick(*this, action.Click));
  } else if (action.Type != UI_ACTION_KEY) {
    return Status::Unsupported;
  } else if (const SetupHotKeyEntry* hotKey = HotKeyFor(action.Key)) {
    hotKey->Handler();
  } else {
    return action.Key.IsLockKey() || action.Key.IsEmpty() ? Status::Success : Status::Unsupported;
  }
  action = {};
  RedrawRequested = true;
  return Status::Success;
}

void UiApplication::OnBootReturned() {
  InitTextScreenStyle();
  ForgetConsoleContents();
  RedrawRequested = true;
}

}  // namespace qorv
