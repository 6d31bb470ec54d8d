#include "setupapp/main_screen/form_pages.h"

#include <algorithm>
#include <vector>

#include "engine/variables/form_tables.h"
#include "forms/dynamic_pages.h"
#include "gui/controls/containers/page_container.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/exit/exit_questions.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/main_screen/page_rows.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/main_screen/tabs.h"
#include "setupapp/model/screen.h"

namespace qorv {

GuiNodeRecord* gCurrentFormPage;

namespace {

// In the favourites tab: the pages that the user went through, from the tab's own page on.
std::vector<uint16_t> gFavouritesTrail;

GuiNodeRecord& PageContainer() {
  return *FindNodeByLayoutId(*gMainScreen, LayoutId::FormPageContainer);
}

CPageContainer& ContainerOf(const GuiNodeRecord& page) {
  return static_cast<CPageContainer&>(*page.Control);
}

// Without rows as yet.
GuiNodeRecord& AppendPageNode(const SetupPageRecord& record) {
  GuiNodeRecord& page = AppendChildNode(PageContainer(), Frame(Area(0, 0, 843, 466))
                                                             .WithType(GuiItemType::FormPage)
                                                             .WithLayoutId(LayoutId::FormPage)
                                                             .WithState([pageId = record.PageId] {
                                                               return pageId == gCurrentPageId
                                                                          ? ControlState::Normal
                                                                          : ControlState::Hidden;
                                                             }));
  page.Item.Kind = ITEM_KIND_ENGINE_CONTROL;
  page.Item.PageKey = record.PageId;
  page.Item.FormId = record.FormId;
  page.OnDemand = true;
  page.Attachment = std::make_unique<FormPageState>();
  return page;
}

void FollowFavouritesTrail(uint16_t pageId) {
  if (!IsInFavouritesTab()) return;
  const auto visited = std::ranges::find(gFavouritesTrail, pageId);
  gFavouritesTrail.erase(visited, gFavouritesTrail.end());
  gFavouritesTrail.push_back(pageId);
}

const SetupPageRecord* PageAbove(const SetupPageRecord& page) {
  if (!IsInFavouritesTab()) return ParentPageOf(page);
  const size_t depth = gFavouritesTrail.size();
  return depth > 1 ? GetPageRecord(gFavouritesTrail[depth - 2]) : nullptr;
}

void FinishPageTransitions() {
  for (const NodePtr& page : PageContainer().Children) {
    if (page->Control) ContainerOf(*page).FinishTransition();
  }
}

void StartPageTransition(GuiNodeRecord& leaving, GuiNodeRecord& coming) {
  ContainerOf(leaving).FadeOut = true;
  ContainerOf(leaving).BeginTransition();
  ContainerOf(coming).BeginTransition();
}

// A page that changes beneath a popup only notes where the focus is to return.
void FocusCurrentPage() {
  GuiItemRecord* item = DefaultPageFocus();
  if (gCurrentPage == gMainScreen) gCurrentPageFocus = item;
  if (item && IsMainScreenShown()) FocusOn(*item->Node);
}

}  // namespace

GuiNodeRecord* FindFormPageNode(uint16_t pageId) {
  if (!gMainScreen) return nullptr;
  for (const NodePtr& page : PageContainer().Children) {
    if (page->Item.PageKey == pageId) return page.get();
  }
  return nullptr;
}

void BuildFormPages(uint32_t firstPageId, uint32_t endPageId) {
  // The forms that come now bring their variables, which the review compares from here on.
  CopyArrivedVariableCacheEntries();
  for (uint32_t id = firstPageId; gMainScreen && id < endPageId; ++id) {
    const SetupPageRecord* record = GetPageRecord(id);
    if (record && CanBeShown(*record) && !FindFormPageNode(record->PageId)) {
      SyncPageRows(AppendPageNode(*record));
    }
  }
}

void ShowFormPage(uint16_t pageId) { ShowFormPage(pageId, PageChange::AtOnce); }

void ShowFormPage(uint16_t pageId, PageChange change) {
  const SetupPageRecord* record = GetPageRecord(pageId);
  if (!gMainScreen || !record || !CanBeShown(*record)) return;
  if (IsMainScreenShown()) ReleaseFocus();
  FinishPageTransitions();

  GuiNodeRecord* page = FindFormPageNode(pageId);
  if (!page) page = &AppendPageNode(*record);
  GuiNodeRecord* previous = std::exchange(gCurrentFormPage, page);
  gCurrentPageId = pageId;
  RememberTabPage(*record);
  FollowFavouritesTrail(pageId);

  if (previous) {
    RaiseNodeState(*previous, NODE_STATE_CREATE);
    ApplyNodeStates(*previous);
  }
  SyncPageRows(*page);
  CreateNodeControls(*page);
  RefreshNodeTree(*page);
  page->Element->BringToFront();
  FocusCurrentPage();
  if (change == PageChange::Slide && previous && previous != page)
    StartPageTransition(*previous, *page);
}

void GoToQuestion(SetupControlRecord& question) {
  const SetupPageRecord* record = GetPageRecord(question.PageId);
  ShowAsCurrentPage(gMainScreen);
  if (!record || !CanBeShown(*record)) return;
  OpenPageInItsTab(*record);
  RememberFocusedRow(RowQuestion(question));
  FocusCurrentPage();
}

void ReloadCurrentFormPage() { ShowFormPage(gCurrentPageId); }

void GoBackOnePage() {
  const SetupPageRecord* page = GetPageRecord(gCurrentPageId);
  if (const SetupPageRecord* above = page ? PageAbove(*page) : nullptr) {
    ShowFormPage(above->PageId);
  } else {
    IgnoreStatus(AskExitWithoutSaving());
  }
}

Status ExitCurrentForm() {
  if (!gCurrentFormPage) return Status::Unsupported;
  const SetupPageRecord* above = PageAbove(*GetPageRecord(gCurrentPageId));
  if (!above) {
    AskDiscardToFrontPage();
    return Status::Success;
  }
  ShowFormPage(above->PageId);
  return Status::Unsupported;
}

void ExcludeFormPageNode(const SetupPageRecord& page) {
  GuiNodeRecord* node = FindFormPageNode(page.PageId);
  if (!node) return;
  if (node == gCurrentFormPage) {
    if (IsMainScreenShown()) ReleaseFocus();
    gCurrentFormPage = nullptr;
  }
  FreeNodeTree(*node);
}

// Records keep their addresses, so nothing needs rebinding. The other pages catch up with a changed
// list of questions when they are shown.
void RebindFormPageNodes() {
  if (gCurrentFormPage && !HasSameQuestions(*gCurrentFormPage)) ReloadCurrentFormPage();
}

std::u16string PathAsEntered(const SetupPageRecord& page) {
  if (!IsInFavouritesTab() || page.PageId != gCurrentPageId) return GetPagePathText(page);
  std::u16string path;
  for (const uint16_t pageId : gFavouritesTrail) {
    if (!path.empty()) path += kPagePathSeparator;
    path += TitleOf(*GetPageRecord(pageId));
  }
  return path;
}

void RememberFocusedRow(const RowQuestion& question) {
  if (gCurrentFormPage) StateOf(*gCurrentFormPage).FocusedRow = question.Key();
}

GuiItemRecord* DefaultPageFocus() {
  if (!gCurrentFormPage) return SelectedTabItem();
  const auto& remembered = StateOf(*gCurrentFormPage).FocusedRow;
  GuiNodeRecord* row = remembered ? FindRow(*gCurrentFormPage, *remembered) : nullptr;
  GuiNodeRecord* field = row ? FindNodeIf(*row, CanTakeFocus) : nullptr;
  // A sub-page's title leads back; the first question is what the user came for.
  const auto isQuestionField = [](const GuiNodeRecord& node) {
    return CanTakeFocus(node) && node.Layout != LayoutId::TitleButton;
  };
  if (!field) field = FindNodeIf(*gCurrentFormPage, isQuestionField);
  if (!field) field = FindNodeIf(*gCurrentFormPage, CanTakeFocus);
  return field ? &field->Item : SelectedTabItem();
}

void ForgetFormPages() {
  gCurrentFormPage = nullptr;
  gCurrentPageId = 0;
  gFavouritesTrail.clear();
}

}  // namespace qorv
