// The operators that take or give texts. Each pops its operands and pushes its result.
#pragma once

#include "forms/expressions/expression_value.h"

namespace qorv {

Status IfrToString(ExpressionStack& stack, uint8_t format);
Status IfrToUint(ExpressionStack& stack);
Status IfrToBoolean(ExpressionStack& stack);
// TO_LOWER or TO_UPPER.
Status IfrChangeCase(ExpressionStack& stack, IfrOp op);
Status IfrLength(ExpressionStack& stack);
Status IfrCatenate(ExpressionStack& stack);
Status IfrMatch(ExpressionStack& stack);
Status IfrFind(ExpressionStack& stack, uint8_t format);
Status IfrMid(ExpressionStack& stack);
Status IfrToken(ExpressionStack& stack);
Status IfrSpan(ExpressionStack& stack, uint8_t flags);

}  // namespace qorv
