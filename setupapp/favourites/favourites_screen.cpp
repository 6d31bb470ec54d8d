#include "engine/variables/form_tables.h"
#include "forms/main_form_ids.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/icon_button.h"
#include "gui/runtime/pointer_router.h"
#include "setupapp/favourites/favourite_list.h"
#include "setupapp/favourites/favourite_tree.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/main_screen/tabs.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

// The form menu's buttons are named by their form ids.
enum class Part { TreeFrame = 1, RowsFrame, ExpandAll, CollapseAll, HowTo };

constexpr auto kMenuButton =
    Layout(Size(123, 30), style::kFlatButton, FontSize(theme::kBodySize), Inset(10, 0),
           AlignCaption(Along::Start, Along::Centre), Set(Attribute::ColorEntry10, theme::kAccent));
constexpr auto kFavouriteRow = Layout(Size(362, 26), style::kFlatButton, FontSize(theme::kBodySize),
                                      Inset(6, 0), AlignCaption(Along::Start, Along::Centre),
                                      Set(Attribute::BackgroundColorHover, theme::kHoverFill),
                                      Set(Attribute::ButtonActionIcon, ImageId::RemoveIcon),
                                      Set(Attribute::ButtonActionIconHot, ImageId::RemoveIconHot));
constexpr auto kExpandButton =
    Layout(Area(218, 630, 220, 24), style::kFlatButton, Enable(Attribute::CaptionAutoSize));
constexpr auto kBarButton = Layout(Width(126), FontSize(theme::kSmallSize));

GuiNodeRecord* gFavouritesScreen;
bool gTreeExpanded;

GuiNodeRecord& PartOf(Part part) { return NodeNamed(*gFavouritesScreen, part); }

// Each of the two frames holds one list, which is replaced as a whole.
GuiNodeRecord& ListIn(Part frame) { return *PartOf(frame).Children.front(); }

void ShowNewNodes(GuiNodeRecord& node) {
  CreateNodeControls(node);
  ApplyNodeStates(node);
}

void ReplaceList(Part frame, ScreenRecord&& list) {
  if (!PartOf(frame).Children.empty()) FreeNodeTree(ListIn(frame));
  ShowNewNodes(AppendChildNode(PartOf(frame), std::move(list)));
}

// Both kinds of row report their second action with the icon button's value.
bool IsSecondAction(const ControlEventValue& value) {
  const auto* action = std::get_if<uint64_t>(&value);
  return action && *action == kIconButtonActivated;
}

void UpdateFavouritesTab() {
  if (IsInFavouritesTab()) ReloadCurrentFormPage();
  // The link through which the user went deeper may be gone.
  if (const auto* page = FindSetupPageByFormId(kFavouritesFormId)) RememberTabPage(*page);
}

// The list of favourites.

// The first from `place` on, or else the last before it.
GuiNodeRecord* UsableRowNear(const std::vector<NodePtr>& rows, size_t place) {
  GuiNodeRecord* found = nullptr;
  for (size_t index = 0; index < rows.size(); ++index) {
    if (!CanTakeFocus(*rows[index])) continue;
    found = rows[index].get();
    if (index >= place) break;
  }
  return found;
}

void RemoveFocusedFavourite(GuiNodeRecord& row, const SetupControlRecord& question) {
  const auto& rows = row.Parent->Children;
  const auto place =
      static_cast<size_t>(std::ranges::find(rows, &row, &NodePtr::get) - rows.begin());
  RemoveFavouriteEntry(question);
  ReleaseFocus();
  FreeNodeTree(row);
  if (GuiNodeRecord* neighbour = UsableRowNear(rows, place)) FocusOn(*neighbour);
  EnsureUsableFocus();
  UpdateFavouritesTab();
}

ScreenRecord FavouriteRow(SetupControlRecord& question) {
  ScreenRecord row = ScreenRecord(ControlClassCode::IconButton, kFavouriteRow)
                         .Showing(TrimmedPromptOf(question))
                         .WithState([&question] { return StateByConditionsAlone(question); });
  const auto onFavouriteRow = [&question, &node = row.Node()](const ControlEventValue& value) {
    IsSecondAction(value) ? GoToQuestion(question) : RemoveFocusedFavourite(node, question);
  };
  return std::move(row).OnValue(onFavouriteRow);
}

void AppendFavouriteRow(SetupControlRecord& question) {
  GuiNodeRecord& list = ListIn(Part::RowsFrame);
  ShowNewNodes(AppendChildNode(list, FavouriteRow(question)));
  GetDeferredEventQueue().Flush();
  list.Control->OnKey(SETUP_ACTION_SELECT_LAST);
  // That has made the list the place from which Tab goes on, although the focus has stayed.
  if (CElement* focused = GetFocusManager().GetFocusedElement()) focused->FocusIn();
}

void RebuildFavouriteRows() {
  std::vector<SetupControlRecord*> questions;
  ListFavouriteQuestions(questions);
  ScreenRecord list(ControlClassCode::VerticalList, Area(10, 8, 372, 341));
  for (SetupControlRecord* question : questions) list.Add(FavouriteRow(*question));
  ReplaceList(Part::RowsFrame, std::move(list));
}

template <void (*kChange)()>
void ChangeWholeList() {
  kChange();
  RebuildFavouriteRows();
  UpdateFavouritesTab();
}

// The tree.

void OnFavouriteTreeNode(SetupControlRecord& question, const ControlEventValue& value) {
  if (IsSecondAction(value)) {
    SetNodeText(PartOf(Part::HowTo), HelpOf(RowQuestion(question)));
    ApplyNodeStates(PartOf(Part::HowTo));
  } else if (AddFavourite(question)) {
    AppendFavouriteRow(question);
    UpdateFavouritesTab();
  }
}

void NoteTreeExpanded(bool expanded) {
  gTreeExpanded = expanded;
  RefreshNodeTree(PartOf(Part::ExpandAll));
  RefreshNodeTree(PartOf(Part::CollapseAll));
}

void ToggleExpandAll() {
  ListIn(Part::TreeFrame)
      .Element->BroadcastCommand(gTreeExpanded ? NAV_COLLAPSE_ALL : NAV_EXPAND_ALL);
  NoteTreeExpanded(!gTreeExpanded);
  FocusOn(PartOf(gTreeExpanded ? Part::CollapseAll : Part::ExpandAll));
}

GuiItemRecord* FirstTreeItem() {
  GuiNodeRecord* node = FindNodeIf(PartOf(Part::TreeFrame), CanTakeFocus);
  return node ? &node->Item : nullptr;
}

// Paging starts from the node that had the focus last.
void PageThroughTree(SetupActionCode action) {
  CElement* node = CElement::FindFocusableForward(ListIn(Part::TreeFrame).Element.Get());
  if (node) node->OnKey(action);
}
void FavouritesPageUp() { PageThroughTree(SETUP_ACTION_PAGE_UP); }
void FavouritesPageDown() { PageThroughTree(SETUP_ACTION_PAGE_DOWN); }

void ShowFavouritePageList(const SetupPageRecord& page) {
  // The menu marks the button through which the focus last passed.
  FocusOn(NodeNamed(*gFavouritesScreen, page.FormId));
  ScreenRecord list(ControlClassCode::VerticalList, Area(5, 8, 459, 502));
  AddFavouriteTreeNodes(list, page, OnFavouriteTreeNode);
  ReplaceList(Part::TreeFrame, std::move(list));
  NoteTreeExpanded(false);
  if (GuiItemRecord* first = FirstTreeItem()) FocusOn(*first->Node);
}

// The screen.

std::vector<const SetupPageRecord*> MenuPages() {
  std::vector<const SetupPageRecord*> pages;
  for (const SetupPageRecord* page : gPageList) {
    if (IsTabPage(*page) && IsInMainFormSet(*page) && page->FormId != kFavouritesFormId) {
      pages.push_back(page);
    }
  }
  return pages;
}

ScreenRecord FormMenu() {
  ScreenRecord menu(ControlClassCode::VerticalList, Area(17, 116, 123, 534),
                    Enable(Attribute::SelectionRoot));
  for (const SetupPageRecord* page : MenuPages()) {
    menu.Add(Button(
                 TitleOf(*page), [page] { ShowFavouritePageList(*page); }, kMenuButton)
                 .Named(page->FormId));
  }
  return menu;
}

ScreenRecord ExpandButton(Part part, StringId caption, ImageId icon, ImageId litIcon) {
  return Button(caption, ToggleExpandAll, kExpandButton, LeadingIcon(20, icon, litIcon))
      .Named(part)
      .WithState([part] {
        return gTreeExpanded == (part == Part::CollapseAll) ? ControlState::Normal
                                                            : ControlState::Hidden;
      });
}

// clang-format off
ScreenRecord FavouritesTable() {
  constexpr auto kListFrame = Layout(Background(theme::kSunken), Navigation(PageNavigation::PassOnAtEnds));
  return Dialog(630, 54).WithDefaultFocus(FirstTreeItem).Holding(
      Label(StringId::SetupTreeMap, Area(16, 68, 590, 32), style::kTitle, style::kMiddle),
      Label(StringId::FavouritesHeading, Area(624, 68, 384, 32), style::kTitle, style::kMiddle),
      FormMenu(),
      Frame(Area(143, 108, 469, 516), kListFrame).Named(Part::TreeFrame),
      Frame(Area(624, 108, 384, 357), kListFrame).Named(Part::RowsFrame),
      SymbolButton(ImageId::PageUpIcon, ImageId::PageUpIconLit, FavouritesPageUp, At(148, 630), PictureSize(24, 24)),
      SymbolButton(ImageId::PageDownIcon, ImageId::PageDownIconLit, FavouritesPageDown, At(180, 630), PictureSize(24, 24)),
      ExpandButton(Part::ExpandAll, StringId::ExpandAll, ImageId::ExpandAllIcon, ImageId::ExpandAllIconLit),
      ExpandButton(Part::CollapseAll, StringId::CollapseAll, ImageId::CollapseAllIcon, ImageId::CollapseAllIconLit),
      Picture(ImageId::HelpIcon, At(624, 478), PictureSize(24, 24)),
      Label(StringId::FavouritesHowTo, Area(657, 481, 351, 138), style::kNote).Named(Part::HowTo),
      DialogButton(StringId::RecoverDefault, ChangeWholeList<RecoverDefaultFavourites>, 624, 626).Styled(kBarButton),
      DialogButton(StringId::DeleteAll, ChangeWholeList<DeleteAllFavourites>, 753, 626).Styled(kBarButton),
      DialogButton(StringId::FavouritesExit, CloseDialog, 882, 626).Styled(kBarButton));
}
// clang-format on

}  // namespace

// Built for every visit, since the language and the questions' conditions may have changed.
void ShowFavouritesScreen() {
  ShowScreen(&BuildScreen(gFavouritesScreen, FavouritesTable()));
  RebuildFavouriteRows();
  ReplaceList(Part::TreeFrame, ScreenRecord(ControlClassCode::VerticalList));
  NoteTreeExpanded(false);
  for (const SetupPageRecord* page : MenuPages()) {
    if (page->FormId == kStartFormId) ShowFavouritePageList(*page);
  }
}

void MyFavHotKey() {
  if (IsMainScreenShown()) ShowFavouritesScreen();
}

}  // namespace qorv
