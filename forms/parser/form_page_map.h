#pragma once

#include <vector>

#include "forms/ifr/opcodes.h"

namespace qorv {

// Gives each form of a form set its page id and its parent, the last form that links to it.
// Every chain of parents ends at the first form.
class FormPageMap {
 public:
  struct Form {
    uint16_t FormId;
    uint16_t PageId;
    size_t Parent;  // a position in Forms()
  };

  // A form takes the id of a just removed page with its form id, or else the next new one.
  explicit FormPageMap(const IfrOpHeader& formSet);

  // In package order.
  const std::vector<Form>& Forms() const { return forms_; }
  // 0 for the first form.
  uint16_t ParentPageId(size_t position) const;
  // 0 when the form set has no such form.
  uint16_t GetPageIdForForm(uint16_t formId) const;

 private:
  void AssignPageIds(const IfrOpHeader& formSet);
  void AssignParents(const IfrOpHeader& formSet);
  void BreakCycles();
  const size_t* PositionOf(uint16_t formId) const;

  std::vector<Form> forms_;
  std::vector<size_t> byFormId_;
};

}  // namespace qorv
