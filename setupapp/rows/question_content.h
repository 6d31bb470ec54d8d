// What a question row shows, read from the forms and the variable cache.
#pragma once

#include "forms/options.h"
#include "setupapp/rows/row_question.h"

namespace qorv {

// A question's prompt, a subtitle's text, or the first text of a TEXT.
std::u16string PromptOf(const SetupControlRecord& control);
std::u16string PromptOf(const RowQuestion& question);
// Without the blanks that indent it on its page.
std::u16string TrimmedPromptOf(const SetupControlRecord& control);
std::u16string HelpOf(const RowQuestion& question);

ControlState StateByConditionsAlone(const SetupControlRecord& control);
// The same, but a read-only question is grayed as well.
ControlState ConditionStateOf(const SetupControlRecord& control);

// How a NUMERIC is shown; its kind and storage follow from its width and signedness.
NumberFormat NumberFormatOf(const SetupControlRecord& control);
ValueKind NumericKindOf(const SetupControlRecord& control);
ValueStorage NumericStorageOf(const SetupControlRecord& control);

// The cached value, without sign extension; 0 when it cannot be read.
uint64_t ReadQuestionNumber(const SetupControlRecord& control);
Status WriteQuestionNumber(const SetupControlRecord& control, uint64_t value);

std::optional<size_t> FindOptionIndex(const ControlOptions& options, uint64_t value);

// Copies the fields that a DATE, or else a TIME, question is about.
void CopyDateOrTime(efi::Time& to, const efi::Time& from, ControlType type);

// What the value's control shows. A ONE_OF whose value is none of its options is given its default,
// or else its smallest option, in the cache. A password is never read.
ControlData QuestionValueText(const SetupControlRecord& control);
// What the value's control accepts.
ControlValue QuestionValueRecord(const SetupControlRecord& control);

}  // namespace qorv
