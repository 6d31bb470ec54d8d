// What a control's opcode says. A null opcode, or one without the field asked for, gives 0.
#pragma once

#include <optional>
#include <string_view>

#include "engine/variables/setup_records.h"

namespace qorv {

// A TEXT with this prompt stands for a dividing line.
inline constexpr std::u16string_view kSeparatorText = u":--:";

// The header that all questions share; null for a statement.
const efi::IfrQuestion* AsQuestion(const efi::IfrOpHeader* opcode);
efi::IfrQuestion* AsQuestion(efi::IfrOpHeader* opcode);

// Of a question or reset button; TEXT has a help text but no prompt here.
StringId GetQuestionPromptToken(const efi::IfrOpHeader* opcode);
StringId GetQuestionHelpToken(const efi::IfrOpHeader* opcode);
// Of a FORM, SUBTITLE or FORM_SET.
StringId GetTitleToken(const efi::IfrOpHeader* opcode);

// The range of a NUMERIC; the lengths of a PASSWORD or STRING.
uint64_t GetQuestionMinimum(const efi::IfrOpHeader* opcode);
uint64_t GetQuestionMaximum(const efi::IfrOpHeader* opcode);
uint64_t GetQuestionStep(const efi::IfrOpHeader* opcode);

// Bytes of storage; 0 for an ORDERED_LIST, whose width depends on its options.
uint16_t GetQuestionWidth(const efi::IfrOpHeader* opcode);
// Where the value lies in its variable; 0 in a name/value store.
uint16_t GetQuestionVarOffset(const efi::IfrOpHeader* opcode);
// As GetQuestionWidth, but 2 for TEXT and the number of places for an ORDERED_LIST.
uint16_t GetControlValueWidth(const SetupControlRecord& control);

// Where a DATE or TIME is kept, as IfrDateTime names it. Any other opcode: in its variable.
uint8_t GetDateTimeStorage(const efi::IfrOpHeader* opcode);

// The constant that the innermost SUPPRESS_IF around the opcode compares with, or -1.
int16_t GetSuppressIfEqIdValue(const efi::IfrOpHeader* condition, const efi::IfrOpHeader* opcode);

ControlType GetCheckboxControlType(const SetupControlRecord& control);
bool IsPasswordEncoded(const SetupControlRecord& control);

// The position on its page of the first question with that id.
std::optional<uint32_t> FindControlByQuestionId(uint32_t pageId, uint16_t questionId);
// The question with that id on the page, or else on another page of its form set; or null.
const SetupControlRecord* FindQuestion(uint32_t pageId, uint16_t questionId);

}  // namespace qorv
