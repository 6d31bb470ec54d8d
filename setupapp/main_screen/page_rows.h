// Makes the rows of a form page's node match the page's questions.
#pragma once

#include <vector>

#include "setupapp/rows/row_question.h"

namespace qorv {

// What a form page's node keeps.
struct FormPageState final : NodeAttachment {
  // What its rows were built from.
  std::vector<SetupControlRecord*> Questions;
  bool HasTitleRow = false;
  // The row that had the focus last.
  std::optional<RowKey> FocusedRow;
};

FormPageState& StateOf(const GuiNodeRecord& page);

// Builds the rows anew when they are missing, when the page has generated lists, whose entries may
// have changed, or when its questions are no longer the same. They have no controls afterwards.
void SyncPageRows(GuiNodeRecord& page);

// Whether the page still has the questions that its rows were built from.
bool HasSameQuestions(const GuiNodeRecord& page);

// Null when the page has no such row.
GuiNodeRecord* FindRow(GuiNodeRecord& page, const RowKey& key);

}  // namespace qorv
