#include "forms/parser/table_builder.h"

#include <algorithm>
#include <new>

#include "forms/messages.h"
#include "platform/pool.h"

namespace qorv {
namespace {

// Reaching these only warns.
constexpr size_t kVariableLimit = 300;
constexpr size_t kControlLimit = 65534;

std::vector<Buffer> gRecordBlocks;
std::vector<uint32_t> gReleasedControls;

template <typename Record>
Record* WriteRecord(void* memory, const Record& header, ByteSpan tail) {
  auto* record = new (memory) Record(header);
  CopyBytes({reinterpret_cast<uint8_t*>(record + 1), tail.size()}, tail);
  return record;
}

template <typename Record>
Record* NewRecord(const Record& header, ByteSpan tail = {}) {
  Buffer block = Buffer::Allocate(sizeof header + tail.size());
  if (!block) return nullptr;
  return WriteRecord(gRecordBlocks.emplace_back(std::move(block)).data(), header, tail);
}

std::optional<uint32_t> TakeReleasedControl(size_t size) {
  const auto found =
      std::find_if(gReleasedControls.begin(), gReleasedControls.end(),
                   [&](uint32_t offset) { return gControlData[offset]->RecordSize() == size; });
  if (found == gReleasedControls.end()) return std::nullopt;
  const uint32_t offset = *found;
  gReleasedControls.erase(found);
  return offset;
}

}  // namespace

void StartTables() {
  gPageList.clear();
  gVariableList.clear();
}

void FreeTables() {
  UseSetupDataTables();
  ForgetReleasedControlRecords();
  gRecordBlocks.clear();
}

std::optional<uint32_t> AppendControlRecord(const SetupControlRecord& header, ByteSpan defaults) {
  if (const auto offset = TakeReleasedControl(header.RecordSize())) {
    WriteRecord(gControlData[*offset], header, defaults);
    return offset;
  }
  SetupControlRecord* record = NewRecord(header, defaults);
  if (!record) return std::nullopt;
  gControlData.push_back(record);
  return gControlData.size() - 1;
}

void ReleaseControlRecord(uint32_t offset) {
  SetupControlRecord& control = *gControlData[offset];
  control.Handle = nullptr;
  control.Opcode = control.Condition = nullptr;
  gReleasedControls.push_back(offset);
}

void ForgetReleasedControlRecords() { gReleasedControls.clear(); }

Status StorePageRecord(SetupPageRecord header, std::span<const uint32_t> controlOffsets) {
  if (header.PageId > gPageList.size() || header.PageId == kNoTargetPage)
    return Status::OutOfResources;
  header.ControlCount = controlOffsets.size();
  if (header.ControlCount >= kControlLimit)
    ReportUnrecoverableError(u"Reached MURO Maximum supported Controls");

  SetupPageRecord* old = GetPageRecord(header.PageId);
  if (old && old->ControlCount >= header.ControlCount) {
    WriteRecord(old, header, BytesOfRange(controlOffsets));
    return Status::Success;
  }
  SetupPageRecord* record = NewRecord(header, BytesOfRange(controlOffsets));
  if (!record) return Status::OutOfResources;
  if (old) {
    old->Handle = nullptr;
    old->ControlCount = 0;
    gPageList[header.PageId] = record;
  } else {
    gPageList.push_back(record);
  }
  return Status::Success;
}

std::optional<uint32_t> AppendVariableRecord(const SetupVariableRecord& variable) {
  SetupVariableRecord* record = NewRecord(variable);
  if (!record) return std::nullopt;
  gVariableList.push_back(record);
  if (gVariableList.size() >= kVariableLimit)
    ReportUnrecoverableError(u"Reached MURO Maximum supported variables");
  return gVariableList.size() - 1;
}

uint16_t GetFormSetId(const FormSetKey& key) {
  const size_t id =
      std::find(gFormSetKeyList.begin(), gFormSetKeyList.end(), key) - gFormSetKeyList.begin();
  if (id == gFormSetKeyList.size()) gFormSetKeyList.push_back(key);
  return id;
}

std::optional<TablesSnapshot> TablesSnapshot::Take(efi::HiiHandle handle) {
  TablesSnapshot snapshot;
  snapshot.pages_ = gPageList;
  snapshot.controlCount_ = gControlData.size();
  snapshot.variableCount_ = gVariableList.size();
  snapshot.keyCount_ = gFormSetKeyList.size();
  for (const SetupPageRecord* page : gPageList) {
    if (page != gPageList[kRootPageId] && page->Handle != handle) continue;
    snapshot.Keep(page, sizeof *page + page->ControlOffsets().size_bytes());
    for (const SetupControlRecord& control : PageControls(*page))
      snapshot.Keep(&control, control.RecordSize());
  }
  for (const SetupVariableRecord* variable : gVariableList)
    snapshot.Keep(variable, sizeof *variable);

  snapshot.copies_ = Buffer::Allocate(snapshot.copiedSize_);
  if (!snapshot.copies_) return std::nullopt;
  for (const SavedRecord& saved : snapshot.records_) {
    CopyBytes({snapshot.copies_.data() + saved.Offset, saved.Size},
              {static_cast<const uint8_t*>(saved.Record), saved.Size});
  }
  return snapshot;
}

void TablesSnapshot::Restore() const {
  for (const SavedRecord& saved : records_) {
    CopyBytes({static_cast<uint8_t*>(saved.Record), saved.Size},
              {copies_.data() + saved.Offset, saved.Size});
  }
  gPageList = pages_;
  gControlData.resize(controlCount_);
  gVariableList.resize(variableCount_);
  gFormSetKeyList.resize(keyCount_);
  ForgetReleasedControlRecords();
}

void TablesSnapshot::Keep(const void* record, size_t size) {
  records_.push_back({const_cast<void*>(record), copiedSize_, size});
  copiedSize_ += size;
}

}  // namespace qorv
