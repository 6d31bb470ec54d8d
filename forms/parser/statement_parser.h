#pragma once

#include <vector>

#include "forms/parser/form_page_map.h"
#include "forms/parser/varstore_map.h"

namespace qorv {

// Follows a walk through opcodes and knows the outermost condition around the present one.
class OutermostCondition {
 public:
  // Call for every opcode that the walk stops at.
  IfrOpHeader* At(IfrOpHeader* opcode) {
    if (condition_ && opcode > end_) condition_ = nullptr;
    if (!condition_ && IsCondition(opcode->Op)) {
      condition_ = opcode;
      end_ = ScopeEnd(opcode);
    }
    return condition_;
  }

 private:
  IfrOpHeader* condition_ = nullptr;
  IfrOpHeader* end_ = nullptr;
};

constexpr bool IsVarstore(IfrOp op) { return op >= IfrOp::Varstore && op <= IfrOp::VarstoreEfi; }

// Appends a control for each statement of a form, and their offsets to `controlOffsets`.
// `formSetCondition` is the condition around the whole form, if there is one.
Status ParseFormStatements(IfrOpHeader& form, IfrOpHeader* formSetCondition,
                           const FormPageMap& pages, VarstoreMap& varstores, SetupPageRecord& page,
                           std::vector<uint32_t>& controlOffsets);

}  // namespace qorv
