#include "forms/parser/root_page.h"

#include <array>
#include <memory>

#include "forms/parser/form_sets.h"
#include "forms/parser/table_builder.h"
#include "platform/efi/hii_database.h"

namespace qorv {
namespace {

// The setup data addresses the root page's links as if they followed a FORM_SET in a package.
constexpr size_t kFirstLinkOffset = sizeof(efi::HiiPackageHeader) + sizeof(efi::IfrFormSet);
constexpr size_t kLinkLength = efi::IfrRef::kFormLength;

constexpr uint32_t kSpacerOffset = 0;
constexpr size_t kLinksBeforeSecondSpacer = 7;

std::vector<std::unique_ptr<efi::IfrRef>> gRootLinkRefBuffer;
size_t gRootLinkCount;

IfrOpHeader* NewLinkOpcode(StringId prompt, StringId help) {
  auto& link = gRootLinkRefBuffer.emplace_back(std::make_unique<efi::IfrRef>());
  link->Question = {.Header = {IfrOp::Ref, kLinkLength}, .Prompt = prompt, .Help = help};
  return &link->Question.Header;
}

struct LiveTopLevelPage {
  efi::HiiHandle Handle;
  IfrOpHeader* Link;
};

std::vector<LiveTopLevelPage> LinkTopLevelPages() {
  std::vector<LiveTopLevelPage> live;
  for (size_t id = kRootPageId + 1; id < gSetupDataTables.Pages.size(); ++id) {
    const SetupPageRecord& page = *gSetupDataTables.Pages[id];
    if (page.ParentPageId != kRootPageId) continue;
    ++gRootLinkCount;
    if (FormSetEntry* entry = FindFormSetEntry(GetFormSetKey(page), page.FormId)) {
      const auto& formSet = entry->Package->FormSet().As<efi::IfrFormSet>();
      live.push_back({entry->Handle, NewLinkOpcode(formSet.Title, formSet.Help)});
    }
  }
  return live;
}

SetupControlRecord BindRootControl(SetupControlRecord control,
                                   std::span<const LiveTopLevelPage> live) {
  const size_t distance = reinterpret_cast<uintptr_t>(control.Opcode) - kFirstLinkOffset;
  control.Handle = nullptr;
  control.Opcode = control.Condition = nullptr;
  if (live.empty()) return control;

  control.Flags &= ~CONTROL_FLAG_VISIBLE;
  if (distance % kLinkLength == 0 && distance / kLinkLength < live.size()) {
    control.Handle = live[distance / kLinkLength].Handle;
    control.Opcode = live[distance / kLinkLength].Link;
  } else if (control.Type == CONTROL_TYPE_NONE) {
    control.Handle = live.back().Handle;
  }
  return control;
}

Status AppendLink(efi::HiiHandle handle, uint16_t target, IfrOpHeader* opcode) {
  const auto link = AppendControlRecord({.Handle = handle,
                                         .Type = CONTROL_TYPE_REF,
                                         .TargetPageId = target,
                                         .Flags = CONTROL_FLAG_VISIBLE,
                                         .Opcode = opcode});
  if (!link) return Status::OutOfResources;

  const SetupPageRecord& root = *gPageList[kRootPageId];
  std::vector<uint32_t> offsets(root.ControlOffsets().begin(), root.ControlOffsets().end());
  offsets.push_back(kSpacerOffset);
  if (gRootLinkCount++ == kLinksBeforeSecondSpacer) offsets.push_back(kSpacerOffset);
  offsets.push_back(*link);
  return StorePageRecord(root, offsets);
}

}  // namespace

Status StartRootPage(std::span<const SetupControlRecord* const> controls) {
  const auto live = LinkTopLevelPages();
  std::vector<uint32_t> offsets;
  for (const SetupControlRecord* control : controls) {
    const auto offset = AppendControlRecord(BindRootControl(*control, live),
                                            control->Bytes().subspan(sizeof *control));
    if (!offset) return Status::OutOfResources;
    offsets.push_back(*offset);
  }
  // The spacers need a record to refer to.
  if (offsets.empty() && !AppendControlRecord({})) return Status::OutOfResources;

  SetupPageRecord root{};
  if (!gSetupDataTables.Pages.empty()) root = *gSetupDataTables.Pages[kRootPageId];
  root.Handle = nullptr;
  root.PageId = kRootPageId;
  return StorePageRecord(root, offsets);
}

Status AddRootLink(const SetupPageRecord& page) {
  return AppendLink(page.Handle, page.PageId, NewLinkOpcode(page.Title, kNoString));
}

Status AddFormSetRootLink(efi::HiiHandle handle, uint16_t firstPageId) {
  for (SetupControlRecord& link : PageControls(*gPageList[kRootPageId])) {
    if (link.Type == CONTROL_TYPE_REF && link.Handle == handle && !link.Opcode) {
      link.TargetPageId = firstPageId;
      return Status::Success;
    }
  }
  return AppendLink(handle, firstPageId, nullptr);
}

void FreeRootPage() {
  gRootLinkRefBuffer.clear();
  gRootLinkCount = 0;
}

}  // namespace qorv
