// Boot options and driver options are kept in the same way; this names what differs.
#pragma once

#include <span>
#include <string_view>

#include "engine/boot/boot_options.h"
#include "engine/variables/variable_id.h"
#include "platform/variable.h"

namespace qorv {

struct DeletedOption {
  size_t TableIndex;
  BootOptionEntry Option;
};

struct OptionFamily {
  std::u16string_view Prefix;
  Variable Order;
  VariableId OrderIndex;
  std::vector<BootOptionEntry>& Options;
  uint16_t& Placeholder;
  std::vector<DeletedOption> Deleted;  // since the last save, oldest first

  BootOptionEntry* Find(uint16_t number) const;
  // The order as setup is editing it.
  std::vector<uint16_t> CachedOrder() const;
};

extern OptionFamily gBootFamily;
extern OptionFamily gDriverFamily;

// Exchanges each hidden option with the first one behind it that is not hidden.
void MoveHiddenOptionsLast(const OptionFamily& family, std::span<uint16_t> order);

}  // namespace qorv
