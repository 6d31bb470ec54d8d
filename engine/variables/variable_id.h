#pragma once

#include <cstdint>

namespace qorv {

// The names are in generated/setup_layout.h.
enum class VariableIndex : uint32_t;

// A position in the variable list: one that the engine knows by name, or a control's.
class VariableId {
 public:
  // NOLINTBEGIN(google-explicit-constructor): either spelling converts by design
  constexpr VariableId(uint32_t index) : index_(index) {}
  constexpr VariableId(VariableIndex index) : index_(static_cast<uint32_t>(index)) {}
  // NOLINTEND(google-explicit-constructor)

  constexpr uint32_t Index() const { return index_; }
  friend constexpr bool operator==(VariableId, VariableId) = default;

 private:
  uint32_t index_;
};

}  // namespace qorv
