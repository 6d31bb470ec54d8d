// The Advanced-mode screen: toolbar, tabs, form pages, help line and hardware monitor.
#pragma once

#include "setupapp/rows/row_question.h"

namespace qorv {

extern GuiNodeRecord* gMainScreen;

// Builds the screen with its tabs, its monitor panel and the pages that are built in advance.
void InitAdvancedMode();

bool IsMainScreenShown();

// The focus has entered the question's row, or with null has left a row.
void OnQuestionRowFocus(const RowQuestion* question);

}  // namespace qorv
