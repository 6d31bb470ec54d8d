#include "engine/textui/ui_page_tab_control.h"

#include <algorithm>

#include "engine/screen/screen_buffer.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/session/setup_pages.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/setup_data.h"

namespace qorv {

namespace {

constexpr size_t kMargin = 2;
constexpr size_t kEllipsisWidth = 3;

bool IsTab(const SetupPageRecord& page) {
  return page.IsLive() && page.PageId != kRootPageId && IsTopLevelPage(page) &&
         !(page.Flags & PAGE_FLAG_UNLISTED);
}

std::u16string LabelOf(uint16_t pageId, size_t room) {
  const SetupPageRecord& page = *GetPageRecord(pageId);
  const size_t width = Less(room, kMargin);
  return u' ' + Abbreviate(HiiText(page.Handle, page.Title), width, Less(width, kEllipsisWidth)) +
         u' ';
}

struct TabRange {
  size_t First = 0;
  size_t End = 0;
};

// The tabs are dealt out into rows of that width, and the row of the selected one is shown.
TabRange RowAround(size_t selected, std::span<const std::u16string> labels, size_t room) {
  TabRange range;
  for (size_t used = 0; range.End < labels.size(); ++range.End) {
    const size_t width = TextWidth(labels[range.End]);
    if (used != 0 && used + width >= room) {
      if (range.End > selected) break;
      range.First = range.End;
      used = 0;
    }
    used += width;
  }
  return range;
}

}  // namespace

bool IsTopLevelPage(const SetupPageRecord& page) {
  const SetupPageRecord* parent = GetPageRecord(page.ParentPageId);
  return page.ParentPageId == kRootPageId ||
         (parent && parent->ParentPageId == kRootPageId && (parent->Flags & PAGE_FLAG_UNLISTED));
}

std::vector<uint16_t> ListTabPages() {
  std::vector<uint16_t> tabs;
  const auto append = [&](const Guid* formSet) {
    for (const SetupPageRecord* page : gPageList) {
      if (IsTab(*page) && (!formSet || GetFormSetKey(*page).Guid == *formSet))
        tabs.push_back(page->PageId);
    }
  };
  if (gBootFlowFormSets.empty()) append(nullptr);
  for (const Guid& formSet : gBootFlowFormSets) append(&formSet);
  return tabs;
}

Status UiPageTabControl::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiControl::Initialize(record));
  colors_ = InvokeGetControlColorsHook();
  return Status::Success;
}

Status UiPageTabControl::SetFocus(bool focused) {
  focused_ = focused;
  return Status::Success;
}

void UiPageTabControl::SetDimensions(size_t width, size_t height) {
  UiControl::SetDimensions(Less(width, kMargin), height);
}

bool UiPageTabControl::IsOnSubPage() const {
  return !IsTopLevelPage(*GetPageRecord(record_.PageId));
}

size_t UiPageTabControl::SelectedAmong(const std::vector<uint16_t>& tabs) const {
  const SetupPageRecord* page = GetPageRecord(record_.PageId);
  // Counted, because parents may form a ring.
  for (size_t steps = gPageList.size(); page && steps > 0; --steps) {
    if (const auto tab = std::ranges::find(tabs, page->PageId); tab != tabs.end())
      return tab - tabs.begin();
    page = GetPageRecord(page->ParentPageId);
  }
  return 0;
}

Status UiPageTabControl::Draw() {
  const uint8_t normal = colors_.PopupBackground | colors_.PopupForeground;
  const uint8_t highlighted = colors_.TabBackground | colors_.TabForeground;
  const size_t room = Less(width_, kMargin);
  const std::vector<uint16_t> tabs = ListTabPages();
  const size_t selected = SelectedAmong(tabs);
  const bool showsOthers = !IsOnSubPage();
  std::vector<std::u16string> labels;
  labels.reserve(tabs.size());
  for (const uint16_t pageId : tabs) labels.push_back(LabelOf(pageId, room));
  const TabRange shown = RowAround(selected, labels, room);

  WriteScreenText(column_, row_, std::u16string(width_, u' '), normal);
  size_t column = column_ + 1;
  for (size_t tab = shown.First; tab < shown.End; ++tab) {
    if (tab == selected || showsOthers)
      WriteScreenText(column, row_, labels[tab], tab == selected ? highlighted : normal);
    column += TextWidth(labels[tab]);
  }
  if (showsOthers && shown.First > 0) WriteScreenText(column_, row_, u"◄", normal);
  if (showsOthers && shown.End < tabs.size()) WriteScreenText(TextColumns - 1, row_, u"►", normal);
  MarkRowsDirty();
  return Status::Success;
}

Status UiPageTabControl::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_KEY || IsPageFlag4Set(record_.PageId)) return Status::Unsupported;
  const SetupActionCode code = action.Code();
  if (code != SETUP_ACTION_LEFT && code != SETUP_ACTION_RIGHT) return Status::Unsupported;
  const std::vector<uint16_t> tabs = ListTabPages();
  if (IsOnSubPage() || tabs.empty()) return Status::Success;
  const size_t step = code == SETUP_ACTION_RIGHT ? 1 : tabs.size() - 1;
  Report({.Index = tabs[(SelectedAmong(tabs) + step) % tabs.size()]});
  return Status::Success;
}

}  // namespace qorv
