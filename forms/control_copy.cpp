#include "forms/control_copy.h"

#include <vector>

#include "forms/ifr/opcodes.h"

namespace qorv {
namespace {

// Zeros behind copied opcodes, where every walk stops.
constexpr size_t kTerminatorSize = sizeof(IfrOpHeader);

struct ReservedOptions {
  const SetupControlRecord* Owner;
  Buffer Opcodes;
};
std::vector<ReservedOptions> gReservedOptions;

void FreeReservedOptionsOf(const SetupControlRecord* owner) {
  if (owner)
    std::erase_if(gReservedOptions, [&](const auto& reserved) { return reserved.Owner == owner; });
}

// A RULE's "condition" is its expression, which follows the opcode.
bool HasLeadingCondition(const SetupControlRecord& control) {
  return control.Condition && control.Condition < control.Opcode;
}

ByteSpan OpcodesUpTo(const SetupControlRecord& control, const IfrOpHeader* end) {
  return {(HasLeadingCondition(control) ? control.Condition : control.Opcode)->Bytes(),
          end->Bytes()};
}

void MoveOpcodes(SetupControlRecord& control, ByteSpan opcodes, uint8_t* destination) {
  CopyBytes({destination, opcodes.size()}, opcodes);
  control.Condition =
      HasLeadingCondition(control) ? reinterpret_cast<IfrOpHeader*>(destination) : nullptr;
  control.Opcode =
      reinterpret_cast<IfrOpHeader*>(destination + (control.Opcode->Bytes() - opcodes.data()));
}

}  // namespace

ControlCopy::ControlCopy(const SetupControlRecord& control) {
  if (!control.Opcode) return;
  const ByteSpan record = control.Bytes();
  const ByteSpan opcodes = OpcodesUpTo(control, SkipScope(control.Opcode));
  storage_.reset(
      static_cast<uint8_t*>(AllocateZeroPool(record.size() + opcodes.size() + kTerminatorSize)));
  if (!storage_) return;
  CopyBytes({storage_.get(), record.size()}, record);
  MoveOpcodes(*Get(), opcodes, storage_.get() + record.size());
}

ControlCopy& ControlCopy::operator=(ControlCopy&& other) noexcept {
  std::swap(storage_, other.storage_);
  return *this;
}

ControlCopy::~ControlCopy() { FreeReservedOptionsOf(Get()); }

IfrOpHeader* ReserveOneOfOptions(size_t count, SetupControlRecord& control) {
  if (!control.Opcode) return nullptr;
  const ByteSpan opcodes = OpcodesUpTo(control, control.Opcode->Next());
  const size_t room = count * efi::IfrOneOfOption::kFullLength + sizeof(IfrOpHeader);
  Buffer memory = Buffer::Allocate(opcodes.size() + room + kTerminatorSize);
  if (!memory) return nullptr;
  MoveOpcodes(control, opcodes, memory.data());
  gReservedOptions.push_back({&control, std::move(memory)});
  return control.Opcode;
}

void FreeReservedOptions() { gReservedOptions.clear(); }

}  // namespace qorv
