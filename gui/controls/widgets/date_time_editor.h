#pragma once

#include "gui/controls/widgets/spin_editor.h"

namespace qorv {

// Edits the day, the month and the year. Changing the month or the year leaves the day alone.
class CDateEditor final : public CSpinEditor {
 public:
  explicit CDateEditor(CElement& parent) : CSpinEditor(parent) {}

 private:
  FieldValues ReadFields(const efi::Time& time) const override;
  void WriteFields(const FieldValues& values, efi::Time& time) const override;
  int StepField(const FieldValues& values, size_t field, Step step) const override;
  std::u16string FormatField(size_t field, int value) const override;
};

// Edits the hour, the minute and the second, none of which carries into another.
class CTimeEditor final : public CSpinEditor {
 public:
  explicit CTimeEditor(CElement& parent) : CSpinEditor(parent) {}

 private:
  FieldValues ReadFields(const efi::Time& time) const override;
  void WriteFields(const FieldValues& values, efi::Time& time) const override;
  int StepField(const FieldValues& values, size_t field, Step step) const override;
  std::u16string FormatField(size_t field, int value) const override;
};

}  // namespace qorv
