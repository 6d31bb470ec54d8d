// The questions that expressions refer to. Their values are those of the variable cache.
#pragma once

#include "engine/variables/setup_records.h"
#include "forms/expressions/expression_value.h"

namespace qorv {

// The first eight bytes of the value, as a number. A question that the page's form set does not
// have counts as 0; a page without a form set is NotFound.
Status GetQuestionRefValue(uint16_t questionId, uint32_t pageId, ExpressionValue& value);
Status SetQuestionValueById(uint16_t questionId, uint32_t pageId, const ExpressionValue& value);

// What THIS means: the control's own value or, for a check, that of the question it belongs to.
Status GetOwnQuestionValue(const SetupControlRecord& control, ExpressionValue& value);

// The page whose form set a QUESTION_REF3 means; empty when its device path settles nothing.
std::optional<uint16_t> FindReferencedPage(const IfrOpHeader& reference,
                                           const SetupControlRecord& control);

}  // namespace qorv
