#include "setupapp/main_screen/page_rows.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "forms/main_form_ids.h"
#include "generated/string_ids.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/model/screen.h"
#include "setupapp/rows/dynamic_lists.h"
#include "setupapp/rows/question_row.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

bool IsFavouritesPage(uint16_t pageId) {
  return GetPageRecord(pageId) == FindSetupPageByFormId(kFavouritesFormId);
}

std::vector<SetupControlRecord*> QuestionsOf(const SetupPageRecord& page) {
  std::vector<SetupControlRecord*> questions;
  if (IsFavouritesPage(page.PageId)) {
    ListFavouriteQuestions(questions);
    std::erase_if(questions,
                  [](const SetupControlRecord* question) { return IsListTemplate(*question); });
    return questions;
  }
  for (SetupControlRecord& control : PageControls(page)) questions.push_back(&control);
  return questions;
}

// clang-format off
ScreenRecord TitleRow(uint16_t pageId) {
  return Box().WithLayoutId(LayoutId::TitleRow).Holding(
      ScreenRecord(ControlClassCode::PushButton).WithLayoutId(LayoutId::TitleButton)
          .Showing(ValueKind::String, [pageId] { return ControlData(PathAsEntered(*GetPageRecord(pageId))); })
          .OnSelect(GoBackOnePage));
}
// clang-format on

void BuildRows(GuiNodeRecord& page) {
  const FormPageState& state = StateOf(page);
  GuiNodeRecord& holder =
      AppendChildNode(page, ScreenRecord(ControlClassCode::VerticalList, Area(0, 5, 836, 456),
                                         Enable(Attribute::WholeRows))
                                .WithType(GuiItemType::RowsHolder)
                                .WithLayoutId(LayoutId::RowsHolder));
  if (state.HasTitleRow) AppendChildNode(holder, TitleRow(page.Item.PageKey));
  for (SetupControlRecord* question : state.Questions) {
    if (IsListTemplate(*question)) {
      AddControlRowNodes(holder, *question);
    } else {
      BuildQuestionRowNodes(holder, std::make_unique<RowQuestion>(*question));
    }
  }
  if (state.Questions.empty() && IsFavouritesPage(page.Item.PageKey)) {
    AppendChildNode(holder, Label(StringId::NoFavouritesHint, Size(836, 440),
                                  style::Text(theme::kBodySize, theme::kMuted), style::kCentred));
  }
  ApplyLayoutTable(holder, kQuestionRowLayout);
}

}  // namespace

FormPageState& StateOf(const GuiNodeRecord& page) {
  return static_cast<FormPageState&>(*page.Attachment);
}

void SyncPageRows(GuiNodeRecord& page) {
  const SetupPageRecord& record = *GetPageRecord(page.Item.PageKey);
  FormPageState& state = StateOf(page);
  std::vector<SetupControlRecord*> questions = QuestionsOf(record);
  const bool hasTitleRow = ParentPageOf(record) != nullptr;
  const bool hasLists = std::ranges::any_of(
      questions, [](const SetupControlRecord* question) { return IsListTemplate(*question); });

  if (GuiNodeRecord* holder = FindNodeByLayoutId(page, LayoutId::RowsHolder)) {
    if (!hasLists && questions == state.Questions && hasTitleRow == state.HasTitleRow) return;
    FreeNodeTree(*holder);
  }
  state.Questions = std::move(questions);
  state.HasTitleRow = hasTitleRow;
  BuildRows(page);
}

bool HasSameQuestions(const GuiNodeRecord& page) {
  return QuestionsOf(*GetPageRecord(page.Item.PageKey)) == StateOf(page).Questions;
}

GuiNodeRecord* FindRow(GuiNodeRecord& page, const RowKey& key) {
  return FindNodeIf(page, [&key](const GuiNodeRecord& node) {
    return node.Item.Type == GuiItemType::QuestionRow && node.Item.Question->Key() == key;
  });
}

}  // namespace qorv
