#include "forms/page_walk.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "forms/conditions.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "forms/varstores.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/efi/runtime_services.h"
#include "platform/variable.h"

namespace qorv {
namespace {

// Its computed defaults also become the standard ones.
constexpr uint16_t kStoreThatSetsStandardDefaults = 1;

using QuestionAction = Status (*)(const QuestionStorage& storage);

// The cache holds these in another form than storage does, and only the exit actions convert it.
bool IsSavedAsAWhole(uint32_t index) {
  using enum VariableIndex;
  const auto variable = static_cast<VariableIndex>(index);
  return variable == PlatformLang || variable == BootOrder || variable == LegacyDevOrder ||
         variable == DriverOrder;
}

bool IsLink(const SetupControlRecord& control) {
  return control.Opcode && (control.Type == CONTROL_TYPE_REF || control.Type == CONTROL_TYPE_LINK);
}

// Depth first and in form order, without recursion: a form set decides how deep its links go.
Status WalkQuestions(uint32_t pageId, QuestionAction action) {
  const SetupPageRecord* first = GetPageRecord(pageId);
  if (!first) return Status::InvalidParameter;
  if (!first->IsLive()) return Status::NotFound;

  struct Place {
    const SetupPageRecord* Page;
    uint32_t NextControl;
  };
  std::vector<Place> path = {{first, 0}};
  std::vector<uint8_t> visited(gPageList.size());
  visited[pageId] = true;
  Status result = Status::Success;
  while (!path.empty()) {
    const SetupControlRecord* control =
        GetControlRecord(*path.back().Page, path.back().NextControl++);
    if (!control) {
      path.pop_back();
    } else if (IsLink(*control)) {
      const SetupPageRecord* target = GetPageRecord(control->TargetPageId);
      if (target && target->IsLive() && !std::exchange(visited[control->TargetPageId], true))
        path.push_back({target, 0});
    } else if (const auto storage = GetQuestionStorage(*control);
               storage && !IsSavedAsAWhole(storage->VariableIndex)) {
      KeepFirstFailure(result, action(*storage));
    }
  }
  return result;
}

// The part of the question's bytes that `variable` has.
template <typename Span>
Span QuestionBytes(Span variable, const QuestionStorage& storage) {
  const Span rest = variable.subspan(std::min<size_t>(storage.Offset, variable.size()));
  return rest.first(std::min<size_t>(storage.Width, rest.size()));
}

// Unlike SetSetupVariable this leaves the cache alone, which may hold other pages' changes.
Status WriteToStorage(uint32_t index, ByteSpan value) {
  const SetupVariableRecord& variable = *gVariableList[index];
  if (!IsDirectVariable(index, variable)) return RouteVarstoreBlock(variable, value);
  return Variable{variable.Name, variable.Guid}.Write(
      value, variable.Attributes != 0 ? variable.Attributes : efi::kStoredRuntime);
}

Status SubmitQuestion(const QuestionStorage& storage) {
  const uint32_t index = storage.VariableIndex;
  if (gVariableList[index]->Kind & VARIABLE_KIND_NEVER_STORED) return Status::Success;
  const ByteSpan cached = VariableCache.Bytes(index);
  if (QuestionBytes(cached, storage).empty()) return Status::Success;
  // Without the stored value, only the cache could give the rest of the variable, and it may hold
  // other pages' changes. A firmware variable that storage does not hold yet is left to the exit
  // actions. A driver's store or named value that the driver does not hold yet is made from the
  // cache by the write, and only the driver's refusal of that write is a failure. A driver that
  // cannot give its store for another reason has not been given the question either.
  Buffer stored;
  if (const Status read = ReadSetupVariable(index, stored); read != Status::NotFound) {
    RETURN_IF_ERROR(read);
    if (stored.empty()) return Status::Success;
  }

  // What storage does not hold yet can only come from the cache.
  if (const size_t storedSize = stored.size(); storedSize < cached.size()) {
    if (!stored.Resize(cached.size())) return Status::OutOfResources;
    CopyBytes(stored.Span().subspan(storedSize), cached.subspan(storedSize));
  }
  CopyBytes(QuestionBytes(stored.Span(), storage), QuestionBytes(cached, storage));
  return WriteToStorage(index, stored);
}

Status DiscardQuestion(const QuestionStorage& storage) {
  const Buffer stored = GetSetupVariable(storage.VariableIndex);
  const ByteSpan bytes = QuestionBytes(stored.Span(), storage);
  return bytes.empty()
             ? Status::Success
             : CopyCacheBytes(VariableCache, storage.VariableIndex, storage.Offset, bytes);
}

Status ReloadQuestion(const QuestionStorage& storage) {
  if (gVariableList[storage.VariableIndex]->Kind & VARIABLE_KIND_NEVER_STORED)
    return Status::Success;
  return DiscardQuestion(storage);
}

Status ApplyDefaultStore(const SetupControlRecord& control, const QuestionStorage& storage,
                         uint16_t storeId) {
  if (control.Has(CONTROL_FLAG_DEFAULT_EXPRESSION)) {
    std::vector<uint8_t> value(storage.Width);
    value.resize(EvaluateDefaultExpression(control, value));
    if (value.empty()) return Status::Success;
    RETURN_IF_ERROR(SetVariableBytes(storage.VariableIndex, storage.Offset, value));
    if (storeId != kStoreThatSetsStandardDefaults) return Status::Success;
    return CopyCacheBytes(StdDefaultsCache, storage.VariableIndex, storage.Offset, value);
  }
  for (ByteReader entries(control.DefaultStoreEntries()); !entries.AtEnd();) {
    const auto id = static_cast<uint8_t>(entries.Le16());
    const ByteSpan value = entries.Bytes(control.ValueWidth);
    if (id == storeId && !value.empty())
      RETURN_IF_ERROR(SetVariableBytes(storage.VariableIndex, storage.Offset, value));
  }
  return Status::Success;
}

}  // namespace

Status GetPageControl(uint32_t pageId, uint32_t index, SetupControlRecord*& control) {
  uint32_t count = 0;
  RETURN_IF_ERROR(GetPageControlCount(pageId, count));
  if (!gPageList[pageId]->IsLive()) return Status::NotFound;
  control = GetControlRecord(*gPageList[pageId], index);
  return control ? Status::Success : Status::InvalidParameter;
}

Status GetPageControlCount(uint32_t pageId, uint32_t& count) {
  const SetupPageRecord* page = GetPageRecord(pageId);
  if (!page) return gPageList.empty() ? Status::NotReady : Status::InvalidParameter;
  count = PageControls(*page).size();
  return Status::Success;
}

// A driver may change more of its store as it applies a submit, such as the text that shows what it
// now holds; the cache takes what the driver holds, so that nothing stale is listed or stored
// again. After a failure the cache keeps the user's values, to try again.
Status SubmitPageValues(uint32_t pageId) {
  RETURN_IF_ERROR(WalkQuestions(pageId, SubmitQuestion));
  IgnoreStatus(WalkQuestions(pageId, ReloadQuestion));
  return Status::Success;
}

Status DiscardPageValues(uint32_t pageId) { return WalkQuestions(pageId, DiscardQuestion); }

Status LoadIfrDefaults(VariableCacheTable& cache, DefaultsKind kind) {
  RETURN_IF_ERROR(CopyVariablesFromNvram(cache));
  Status result = Status::Success;
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    for (const SetupControlRecord& control : PageControls(*page)) {
      const auto storage = control.ValueWidth != 0 ? GetQuestionStorage(control) : std::nullopt;
      if (!storage ||
          IsDirectVariable(storage->VariableIndex, *gVariableList[storage->VariableIndex]))
        continue;
      const ByteSpan value = kind == DefaultsKind::Standard ? control.StandardDefault()
                                                            : control.ManufacturingDefault();
      KeepFirstFailure(result,
                       CopyCacheBytes(cache, storage->VariableIndex, storage->Offset, value));
    }
  }
  return result;
}

Status ApplyDefaultStoreToPage(const SetupControlRecord& control, uint16_t storeId) {
  const SetupPageRecord* page = GetPageRecord(control.PageId);
  if (!page || !page->IsLive()) return Status::Unsupported;
  Status result = Status::Success;
  for (const SetupControlRecord& question : PageControls(*page)) {
    if (const auto storage = GetQuestionStorage(question))
      KeepFirstFailure(result, ApplyDefaultStore(question, *storage, storeId));
  }
  return result;
}

}  // namespace qorv
