#pragma once

#include "gui/controls/value.h"

namespace qorv {

// The arithmetic of a number field. Numbers are extended to 64 bits as ReadValueByKind does it,
// and compared with the signedness of the kind.
class FieldRange {
 public:
  FieldRange(const NumberRange& range, ValueKind kind);

  bool IsInRange(uint64_t value) const;
  bool AllowsNegative() const;
  // The characters of the longer limit's text.
  size_t MaxTextLength() const;
  // Moves a value that is in range down onto the steps, which begin at the minimum.
  uint64_t AlignToStep(uint64_t value) const;
  // A step that would pass the limit is not taken.
  uint64_t StepUp(uint64_t value) const;
  uint64_t StepDown(uint64_t value) const;

 private:
  bool IsLess(uint64_t a, uint64_t b) const;

  ValueKind kind_;
  NumberFormat format_;
  uint64_t minimum_;
  uint64_t maximum_;
  uint64_t step_;
};

}  // namespace qorv
