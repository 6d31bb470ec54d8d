#include "gui/controls/widgets/field_range.h"

#include <algorithm>

namespace qorv {

FieldRange::FieldRange(const NumberRange& range, ValueKind kind)
    : kind_(kind),
      format_(range.Format),
      minimum_(ReadValueByKind(range.Minimum, kind)),
      maximum_(ReadValueByKind(range.Maximum, kind)),
      step_(range.Step) {}

bool FieldRange::IsLess(uint64_t a, uint64_t b) const {
  return IsSignedKind(kind_) ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : a < b;
}

bool FieldRange::IsInRange(uint64_t value) const {
  return !IsLess(value, minimum_) && !IsLess(maximum_, value);
}

bool FieldRange::AllowsNegative() const { return IsLess(minimum_, 0); }

size_t FieldRange::MaxTextLength() const {
  return std::max<size_t>(
      {CountValueDigits(minimum_, format_, kind_), CountValueDigits(maximum_, format_, kind_), 1});
}

// The distance between two numbers in order fits in 64 unsigned bits, whatever their signs.

uint64_t FieldRange::AlignToStep(uint64_t value) const {
  return step_ == 0 ? value : value - (value - minimum_) % step_;
}

uint64_t FieldRange::StepUp(uint64_t value) const {
  return IsLess(value, maximum_) && maximum_ - value >= step_ ? value + step_ : value;
}

uint64_t FieldRange::StepDown(uint64_t value) const {
  return IsLess(minimum_, value) && value - minimum_ >= step_ ? value - step_ : value;
}

}  // namespace qorv
