#pragma once

#include <vector>

#include "engine/variables/setup_records.h"
#include "forms/ifr/opcodes.h"
#include "platform/status.h"

namespace qorv {

// Finds or makes the variables of the form set being parsed.
class VarstoreMap {
 public:
  explicit VarstoreMap(efi::HiiHandle handle) : handle_(handle) {}

  // Varstore id 0 is the form set's "Setup" variable. When there is none, one is made that lives
  // only in the cache.
  Status DeclareSetupVariable(const Guid& formSetGuid);

  // VARSTORE, VARSTORE_EFI or VARSTORE_NAME_VALUE.
  Status ParseVarstore(const IfrOpHeader& opcode);

  // The variable of a question whose value has `width` bytes, or kNoVariable. Afterwards the
  // question's VarStoreInfo is an offset into that variable, whatever it was before.
  uint32_t ResolveQuestionVariable(efi::IfrQuestion& question, uint16_t width);

 private:
  struct VarstoreMapEntry {
    uint16_t VarstoreId;
    uint32_t VariableIndex;
    bool NamedByQuestions;
  };

  uint32_t ResolveNamedValue(uint32_t storeIndex, efi::IfrQuestion& question, uint16_t width);
  uint32_t ResolveUnstoredValue(uint32_t index, efi::IfrQuestion& question, uint16_t width);

  efi::HiiHandle handle_;
  std::vector<VarstoreMapEntry> entries_;
  size_t unstoredBytes_ = 0;
};

}  // namespace qorv
