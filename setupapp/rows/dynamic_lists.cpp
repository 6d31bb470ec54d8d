#include "setupapp/rows/dynamic_lists.h"

#include "setupapp/rows/question_row.h"

namespace qorv {

void AddControlRowNodes(GuiNodeRecord& holder, const SetupControlRecord& listTemplate) {
  ForEachListEntry(listTemplate, [&](ListEntry entry) {
    auto question = std::make_unique<RowQuestion>(*entry.Control);
    question->Copy = std::move(entry.Control);
    question->Entry = entry.Number;
    question->Prompt = std::move(entry.Prompt);
    question->Help = std::move(entry.Help);
    BuildQuestionRowNodes(holder, std::move(question));
  });
}

}  // namespace qorv
