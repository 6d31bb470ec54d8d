// Controls with opcodes of their own, for rows that are generated from a template.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/pool.h"

namespace qorv {

// A control, its defaults and its opcodes from the outermost condition to the end of the question,
// all free to be rewritten. The record keeps its address when the copy is moved.
class ControlCopy {
 public:
  ControlCopy() = default;
  // False afterwards when the control has no opcode or memory ran out.
  explicit ControlCopy(const SetupControlRecord& control);
  ControlCopy(ControlCopy&&) = default;
  ControlCopy& operator=(ControlCopy&& other) noexcept;
  ~ControlCopy();

  explicit operator bool() const { return static_cast<bool>(storage_); }
  SetupControlRecord* Get() const { return reinterpret_cast<SetupControlRecord*>(storage_.get()); }
  SetupControlRecord& operator*() const { return *Get(); }
  SetupControlRecord* operator->() const { return Get(); }

 private:
  PoolPtr<uint8_t> storage_;
};

// Moves the control's conditions and question opcode, without its scope, into zero-filled memory
// with room for `count` full-length options and an END after the opcode. The old opcodes stay
// readable. The memory lasts as long as the ControlCopy, or for any other control until
// FreeFormData. Returns the new opcode, or null.
efi::IfrOpHeader* ReserveOneOfOptions(size_t count, SetupControlRecord& control);

// Part of FreeFormData.
void FreeReservedOptions();

}  // namespace qorv
