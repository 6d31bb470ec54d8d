#pragma once

#include <memory>

#include "setupapp/rows/row_question.h"

namespace qorv {

// Appends the row of a question to a rows holder; kQuestionRowLayout gives it its look. Records
// that show nothing, such as consistency checks, get no row.
void BuildQuestionRowNodes(GuiNodeRecord& holder, std::unique_ptr<RowQuestion> question);

extern const LayoutTable kQuestionRowLayout;

}  // namespace qorv
