// The variable services, with the limits of the real machine's store. Stored variables are written
// through to a file in the test's state folder, so the next boot finds them.

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

constexpr size_t kLargestVariable = 33732;  // with its name
constexpr size_t kStoreSize = 256 << 10;

struct Record {
  std::u16string Name;
  Guid Vendor;
  uint32_t Attributes;
  std::vector<uint8_t> Value;

  bool IsStored() const { return (Attributes & efi::kVariableNonVolatile) != 0; }
  size_t Size() const { return TerminatedBytes(Name).size() + Value.size(); }
};

auto& gRecords = *new std::vector<Record>;

std::filesystem::path StoreFile() { return StateFolder() / "variables"; }

auto Find(const char16_t* name, const Guid& vendor) {
  return std::ranges::find_if(gRecords, [&](const Record& record) {
    return record.Vendor == vendor && record.Name == name;
  });
}

size_t StoredBytes() {
  size_t total = 0;
  for (const Record& record : gRecords) total += record.IsStored() ? record.Size() : 0;
  return total;
}

void WriteStore() {
  ByteWriter out;
  for (const Record& record : gRecords) {
    if (!record.IsStored()) continue;
    out.Utf16String(record.Name).Write(record.Vendor).Le32(record.Attributes);
    out.Le64(record.Value.size()).Bytes(record.Value);
  }
  WriteHostFile(StoreFile(), out.Take());
  if (gPowerCut.Strikes()) StopMachine(MachineState::PowerCut);
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                          size_t* size, void* data) {
  const auto record = Find(name, *vendor);
  if (record == gRecords.end()) return Status::NotFound;
  if (attributes != nullptr) *attributes = record->Attributes;
  return CopyOut(record->Value, size, data);
}

Status EFIAPI GetNextVariableName(size_t* size, char16_t* name, Guid* vendor) {
  auto next = gRecords.begin();
  if (name[0] != 0) {
    next = Find(name, *vendor);
    if (next++ == gRecords.end()) return Status::InvalidParameter;
  }
  if (next == gRecords.end()) return Status::NotFound;
  RETURN_IF_ERROR(CopyOut(TerminatedBytes(next->Name), size, name));
  *vendor = next->Vendor;
  return Status::Success;
}

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes,
                          size_t size, const void* data) {
  if (RunningTpl() > efi::Tpl::Callback) Violation("SetVariable above TPL_CALLBACK");
  if (name[0] == 0 || (size != 0 && data == nullptr)) return Status::InvalidParameter;
  if (attributes != 0 && (attributes & efi::kVariableBootAccess) == 0)
    return Status::InvalidParameter;

  const auto old = Find(name, *vendor);
  const bool exists = old != gRecords.end();
  const bool deletes = size == 0 || attributes == 0;
  if (exists && attributes != 0 && attributes != old->Attributes) return Status::InvalidParameter;
  if (!exists && deletes) return Status::NotFound;

  const auto* bytes = static_cast<const uint8_t*>(data);
  Record record{name, *vendor, exists ? old->Attributes : attributes, {bytes, bytes + size}};
  const bool stored = record.IsStored();
  if (record.Size() > kLargestVariable) return Status::InvalidParameter;
  if (stored && !deletes && StoredBytes() + record.Size() > kStoreSize)
    return Status::OutOfResources;
  if (stored && gVariableWriteFault.Strikes()) return Status::DeviceError;

  if (exists) gRecords.erase(old);
  if (!deletes) gRecords.push_back(std::move(record));
  if (stored) WriteStore();
  return Status::Success;
}

Status EFIAPI QueryVariableInfo(uint32_t, uint64_t* storeSize, uint64_t* remaining,
                                uint64_t* largest) {
  *storeSize = kStoreSize;
  *remaining = kStoreSize - StoredBytes();
  *largest = kLargestVariable;
  return Status::Success;
}

}  // namespace

void AddVariableServices(efi::RuntimeServices& services) {
  services.GetVariable = GetVariable;
  services.GetNextVariableName = GetNextVariableName;
  services.SetVariable = SetVariable;
  services.QueryVariableInfo = QueryVariableInfo;
}

void ReloadVariables() {
  std::erase_if(gRecords, std::mem_fn(&Record::IsStored));
  if (!std::filesystem::exists(StoreFile())) return;
  const std::vector<uint8_t> store = ReadHostFile(StoreFile());
  for (ByteReader in(store); !in.AtEnd();) {
    Record record{in.Utf16String(), in.Read<Guid>(), in.Le32()};
    const ByteSpan value = in.Bytes(in.Le64());
    record.Value.assign(value.begin(), value.end());
    gRecords.push_back(std::move(record));
  }
}

}  // namespace qorv::test
