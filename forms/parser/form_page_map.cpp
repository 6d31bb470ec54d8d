#include "forms/parser/form_page_map.h"

#include <algorithm>

#include "engine/variables/form_tables.h"

namespace qorv {
namespace {

constexpr size_t kFirstForm = 0;

bool LeadsToOtherFormSet(const IfrOpHeader& ref, const IfrOpHeader& formSet) {
  if (ref.Length() < efi::IfrRef::kFormSetLength) return false;
  const Guid target = ref.As<efi::IfrRef>().FormSetGuid.Value();
  return target != Guid{} && target != formSet.As<efi::IfrFormSet>().Guid.Value();
}

}  // namespace

FormPageMap::FormPageMap(const IfrOpHeader& formSet) {
  AssignPageIds(formSet);
  AssignParents(formSet);
  BreakCycles();
}

void FormPageMap::AssignPageIds(const IfrOpHeader& formSet) {
  std::vector<const SetupPageRecord*> removed = {gPageList.begin(), gPageList.end()};
  std::erase_if(removed, [](const auto* page) { return !page->IsRemoved(); });

  size_t nextPageId = gPageList.size();
  for (const IfrOpHeader& opcode : InsideScope(formSet)) {
    if (!IsForm(opcode.Op)) continue;
    const uint16_t formId = opcode.As<efi::IfrFormMap>().FormId;
    const auto old = std::find_if(removed.begin(), removed.end(),
                                  [&](const auto* page) { return page->FormId == formId; });
    const size_t pageId = old != removed.end() ? (*old)->PageId : nextPageId++;
    if (old != removed.end()) removed.erase(old);
    byFormId_.push_back(forms_.size());
    // No page can be stored under kNoTargetPage, so the parse ends there.
    forms_.push_back(
        {formId, static_cast<uint16_t>(std::min<size_t>(pageId, kNoTargetPage)), kFirstForm});
  }
  std::sort(byFormId_.begin(), byFormId_.end(), [&](size_t a, size_t b) {
    return std::pair(forms_[a].FormId, a) < std::pair(forms_[b].FormId, b);
  });
}

void FormPageMap::AssignParents(const IfrOpHeader& formSet) {
  size_t formsSeen = 0;
  for (const IfrOpHeader& opcode : InsideScope(formSet)) {
    formsSeen += IsForm(opcode.Op);
    if (opcode.Op != IfrOp::Ref || opcode.Length() < efi::IfrRef::kFormLength || formsSeen == 0)
      continue;
    if (LeadsToOtherFormSet(opcode, formSet)) continue;
    const size_t current = formsSeen - 1;
    const size_t* target = PositionOf(opcode.As<efi::IfrRef>().FormId);
    if (target && *target != kFirstForm && *target != current) forms_[*target].Parent = current;
  }
}

void FormPageMap::BreakCycles() {
  // Which form's walk passed here. A walk that meets an earlier one has reached safe ground.
  std::vector<size_t> walker(forms_.size(), kFirstForm);
  for (size_t start = kFirstForm + 1; start < forms_.size(); ++start) {
    size_t position = start;
    while (position != kFirstForm && walker[position] == kFirstForm) {
      walker[position] = start;
      position = forms_[position].Parent;
    }
    if (walker[position] == start) forms_[position].Parent = kFirstForm;
  }
}

const size_t* FormPageMap::PositionOf(uint16_t formId) const {
  const auto found = std::partition_point(byFormId_.begin(), byFormId_.end(), [&](size_t position) {
    return forms_[position].FormId < formId;
  });
  return found != byFormId_.end() && forms_[*found].FormId == formId ? &*found : nullptr;
}

uint16_t FormPageMap::ParentPageId(size_t position) const {
  return position == kFirstForm ? kRootPageId : forms_[forms_[position].Parent].PageId;
}

uint16_t FormPageMap::GetPageIdForForm(uint16_t formId) const {
  const size_t* position = PositionOf(formId);
  return position ? forms_[*position].PageId : kRootPageId;
}

}  // namespace qorv
