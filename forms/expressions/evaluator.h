#pragma once

#include "engine/variables/setup_records.h"
#include "forms/expressions/expression_value.h"

namespace qorv {

// Evaluates the expression that the scope of a condition or VALUE opcode begins with, for that
// control. It ends at the first END or statement and must leave exactly one value. Any other
// opcode, or null, gives success and no value.
Status EvaluateIfrExpression(const IfrOpHeader* holder, const SetupControlRecord& control,
                             ExpressionValue& result);

// The small language of READ, WRITE and DEFAULT on form-map pages: one opcode with its scope. It
// alone knows GET, SET and MAP, and it passes over what it does not know. Undefined for no value.
ExpressionValue EvaluateValueExpression(const IfrOpHeader& first,
                                        const SetupControlRecord& control);

}  // namespace qorv
