// A private, checked copy of a driver's forms package. This is where outside bytes end: every
// opcode lies inside the package and is long enough for its fields, and every scope is closed.
#pragma once

#include <optional>
#include <vector>

#include "forms/ifr/opcodes.h"
#include "platform/efi/types.h"
#include "platform/pool.h"

namespace qorv {

class FormPackage {
 public:
  // `bytes` begin with the package header. Empty when they are damaged, are no forms package or do
  // not begin with a FORM_SET.
  static std::optional<FormPackage> FromBytes(ByteSpan bytes);
  // The first forms package of a package list.
  static std::optional<FormPackage> FromPackageList(ByteSpan list);

  // With the header.
  size_t Length() const { return bytes_.size(); }
  IfrOpHeader& FormSet();
  const IfrOpHeader* End() const { return reinterpret_cast<const IfrOpHeader*>(bytes_.end()); }

  // Null unless an opcode begins at that distance from the header.
  IfrOpHeader* OpcodeAt(uint64_t offset);
  // Whether the first form set has that form.
  bool HasForm(uint16_t formId) const;

 private:
  bool Validate();

  Buffer bytes_;
  Buffer isOpcodeStart_;
  std::vector<uint16_t> formIds_;
};

// Empty when the handle has no usable forms.
std::optional<FormPackage> ExportFormPackage(efi::HiiHandle handle);

std::vector<efi::HiiHandle> ListAllHiiHandles();

}  // namespace qorv
