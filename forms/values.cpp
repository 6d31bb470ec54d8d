#include "forms/values.h"

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/options.h"
#include "forms/questions.h"
#include "forms/varstores.h"
#include "platform/efi/runtime_services.h"
#include "platform/services.h"
#include "platform/variable.h"

namespace qorv {
namespace {

using efi::IfrDateTime;

struct FieldRange {
  uint8_t Lowest;
  uint8_t Highest;

  bool Contains(uint8_t value) const { return value >= Lowest && value <= Highest; }
  uint8_t Choose(uint8_t wanted, uint8_t cached) const {
    return Contains(wanted) ? wanted : Contains(cached) ? cached : Lowest;
  }
};
constexpr FieldRange kHours{0, 23};
constexpr FieldRange kSixtieths{0, 59};
constexpr FieldRange kMonths{1, 12};
constexpr FieldRange kDays{1, 31};

// Nothing when storage cannot give these bytes.
Buffer ReadStoredValue(const QuestionStorage& storage) {
  const SetupVariableRecord& variable = *gVariableList[storage.VariableIndex];
  const size_t end = size_t{storage.Offset} + storage.Width;
  Buffer value;
  if (IsDirectVariable(storage.VariableIndex, variable)) {
    const Status status = Variable{variable.Name, variable.Guid}.Read(value);
    if (status == Status::NotFound) return Buffer::Allocate(storage.Width);
    return end <= value.size() ? Buffer::Copy(value.Span().subspan(storage.Offset, storage.Width))
                               : Buffer();
  }
  if (end > variable.Size ||
      Failed(ExtractVarstoreBlock(variable, value, storage.Offset, storage.Width)))
    return {};
  return value;
}

uint8_t StorageOf(const SetupControlRecord& control) {
  return control.Opcode ? GetDateTimeStorage(control.Opcode) : IfrDateTime::kStorageClock;
}

template <typename Value>
Status ReadCached(const SetupControlRecord& control, Value& value) {
  return GetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                          MutableBytesOf(value));
}

Status GetCachedDateTime(const SetupControlRecord& control, efi::Time& time) {
  if (control.Opcode->Op == IfrOp::Time) {
    efi::HiiTime cached{};
    RETURN_IF_ERROR(ReadCached(control, cached));
    time.Hour = cached.Hour;
    time.Minute = cached.Minute;
    time.Second = cached.Second;
  } else {
    efi::HiiDate cached{};
    RETURN_IF_ERROR(ReadCached(control, cached));
    time.Year = cached.Year;
    time.Month = cached.Month;
    time.Day = cached.Day;
  }
  return Status::Success;
}

Status SetCachedDateTime(const SetupControlRecord& control, const efi::Time& time) {
  efi::Time old{};
  IgnoreStatus(GetCachedDateTime(control, old));
  const efi::HiiTime clock{kHours.Choose(time.Hour, old.Hour),
                           kSixtieths.Choose(time.Minute, old.Minute),
                           kSixtieths.Choose(time.Second, old.Second)};
  const efi::HiiDate date{time.Year, kMonths.Choose(time.Month, old.Month),
                          kDays.Choose(time.Day, old.Day)};
  return SetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                          control.Opcode->Op == IfrOp::Time ? BytesOf(clock) : BytesOf(date));
}

}  // namespace

uint16_t GetStorageWidth(const SetupControlRecord& control) {
  if (!control.Opcode || control.Opcode->Op != IfrOp::OrderedList)
    return GetQuestionWidth(control.Opcode);
  const auto item = GetOrderedListItemType(control);
  return item ? item->Width * GetControlValueWidth(control) : 0;
}

std::optional<QuestionStorage> GetQuestionStorage(const SetupControlRecord& control) {
  const QuestionStorage storage{control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                                GetStorageWidth(control)};
  if (storage.Width == 0 || storage.Offset == efi::IfrQuestion::kNoOffset ||
      !GetVariableRecord(storage.VariableIndex) ||
      GetDateTimeStorage(control.Opcode) != IfrDateTime::kStorageNormal) {
    return std::nullopt;
  }
  return storage;
}

Status RefreshControlValue(const SetupControlRecord& control) {
  if (GetStorageWidth(control) == 0) return Status::Unsupported;
  const auto storage = GetQuestionStorage(control);
  if (!storage) return Status::Success;

  // What lives only in the cache cannot differ from it.
  if (!(gVariableList[storage->VariableIndex]->Kind & VARIABLE_KIND_CACHE_ONLY)) {
    const Buffer stored = ReadStoredValue(*storage);
    if (!stored) return Status::Success;
    std::vector<uint8_t> cached(storage->Width);
    if (Failed(CopyCacheBytes(cached, VariableCache, storage->VariableIndex, storage->Offset)) ||
        !SameBytes(stored, cached)) {
      return CopyCacheBytes(VariableCache, storage->VariableIndex, storage->Offset, stored);
    }
  }
  if (control.Has(CONTROL_FLAG_CALLBACK)) {
    IgnoreStatus(InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Retrieve));
  }
  return Status::Success;
}

Status GetDateTimeControlValue(const SetupControlRecord& control, efi::Time& time) {
  bool enabled = false, pending = false;
  switch (StorageOf(control)) {
    case IfrDateTime::kStorageNormal: return GetCachedDateTime(control, time);
    case IfrDateTime::kStorageClock: return gRuntimeServices->GetTime(&time, nullptr);
    case IfrDateTime::kStorageWakeUp:
      return gRuntimeServices->GetWakeupTime(&enabled, &pending, &time);
    default: return Status::Unsupported;
  }
}

Status SetDateTimeControlValue(const SetupControlRecord& control, const efi::Time& time) {
  switch (StorageOf(control)) {
    case IfrDateTime::kStorageNormal: return SetCachedDateTime(control, time);
    case IfrDateTime::kStorageClock: return gRuntimeServices->SetTime(&time);
    case IfrDateTime::kStorageWakeUp: return gRuntimeServices->SetWakeupTime(true, &time);
    default: return Status::Unsupported;
  }
}

Status RouteActionQuestionConfig(const SetupControlRecord& control) {
  if (!control.Opcode) return Status::Unsupported;
  if (control.Opcode->Op != IfrOp::Action || control.Opcode->Length() != sizeof(efi::IfrAction))
    return Status::Success;
  const std::u16string configuration =
      HiiText(control.Handle, control.Opcode->As<efi::IfrAction>().QuestionConfig);
  return configuration.empty() ? Status::Success : RouteConfiguration(configuration);
}

}  // namespace qorv
