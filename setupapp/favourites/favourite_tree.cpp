#include "setupapp/favourites/favourite_tree.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "forms/questions.h"
#include "generated/image_ids.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/rows/dynamic_lists.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

// Their questions make sense only on the way through their own pages.
constexpr uint16_t FavouriteExcludedForms[] = {
    10192, 10047, 10146, 10152, 10148, 10168, 10169, 10173, 10171, 10172, 10041,
    10141, 10066, 10067, 10057, 10058, 10059, 10060, 10062, 10063, 10064, 10065,
    10053, 10070, 10069, 10068, 10244, 10241, 10242, 10243, 10245, 10204, 10205,
    10206, 10207, 10208, 10209, 10210, 10211, 10212, 10213, 10214, 10079, 10126,
    10127, 10194, 10145, 10147, 10317, 10337, 10190, 10191, 10108, 10109, 10081};

constexpr auto kTreeNode =
    Layout(Width(445), AutoHeight(), FontSize(theme::kBodySize), Set(Attribute::TextX, 20),
           Set(Attribute::BackgroundColorFocused, theme::kFocusFill),
           Set(Attribute::BackgroundColorHover, theme::kHoverFill),
           Set(Attribute::CollapsedIcon, ImageId::NodeCollapsed),
           Set(Attribute::ExpandedIcon, ImageId::NodeExpanded),
           Set(Attribute::NodeActionIcon, ImageId::NodeAdd),
           Set(Attribute::NodeActionIconHot, ImageId::NodeAddHot));

// A grayed link must not give access to the questions behind it.
bool IsOffered(const SetupControlRecord& control) {
  return GetQuestionPromptToken(control.Opcode) != kNoString && !IsListTemplate(control) &&
         StateByConditionsAlone(control) == ControlState::Normal;
}

class TreeBuilder {
 public:
  explicit TreeBuilder(FavouriteTreeHandler onSelect) : onSelect_(onSelect) {}

  void AddPage(ScreenRecord& parent, const SetupPageRecord& page) {
    opened_.push_back(&page);
    for (SetupControlRecord& control : PageControls(page)) {
      if (IsOffered(control)) parent.Add(NodeOf(control));
    }
  }

 private:
  const SetupPageRecord* SubmenuOf(const SetupControlRecord& control) const {
    if (control.Type != CONTROL_TYPE_REF) return nullptr;
    const SetupPageRecord* page = GetPageRecord(control.TargetPageId);
    const bool opens = page && CanBeShown(*page) && IsInMainFormSet(*page) &&
                       std::ranges::count(FavouriteExcludedForms, page->FormId) == 0 &&
                       std::ranges::count(opened_, page) == 0;
    return opens ? page : nullptr;
  }

  ScreenRecord NodeOf(SetupControlRecord& question) {
    ScreenRecord node =
        ScreenRecord(ControlClassCode::TreeNode, kTreeNode)
            .Showing(TrimmedPromptOf(question))
            .OnValue([&question, onSelect = onSelect_](const ControlEventValue& value) {
              onSelect(question, value);
            });
    if (const SetupPageRecord* submenu = SubmenuOf(question)) AddPage(node, *submenu);
    const bool hasChildren = !node.Node().Children.empty();
    return std::move(node).Styled(Set(Attribute::Expandable, hasChildren));
  }

  FavouriteTreeHandler onSelect_;
  std::vector<const SetupPageRecord*> opened_;
};

}  // namespace

void AddFavouriteTreeNodes(ScreenRecord& list, const SetupPageRecord& page,
                           FavouriteTreeHandler onSelect) {
  TreeBuilder(onSelect).AddPage(list, page);
}

}  // namespace qorv
