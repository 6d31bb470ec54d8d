#include "engine/variables/form_tables.h"

namespace qorv {
namespace {

// The engine's own variables lie at fixed indexes in two runs.
constexpr uint32_t kFirstEngineVariable = 1;
constexpr uint32_t kLastEngineVariable = 15;
constexpr uint32_t kFirstDriverOptionVariable = 22;
constexpr uint32_t kLastDriverOptionVariable = 25;

}  // namespace

SetupDataTables gSetupDataTables;
std::vector<SetupPageRecord*> gPageList;
std::vector<SetupControlRecord*> gControlData;
std::vector<SetupVariableRecord*> gVariableList;
std::vector<FormSetKey> gFormSetKeyList;
std::vector<SetupVariableRecord*> gSpecialVariableList;

void UseSetupDataTables() {
  gPageList = gSetupDataTables.Pages;
  gControlData = {};
  gVariableList = gSetupDataTables.Variables;
  gFormSetKeyList = gSetupDataTables.FormSetKeys;
}

SetupPageRecord* GetPageRecord(uint32_t pageId) {
  return pageId < gPageList.size() ? gPageList[pageId] : nullptr;
}

SetupVariableRecord* GetVariableRecord(uint32_t index) {
  return index < gVariableList.size() ? gVariableList[index] : nullptr;
}

SetupControlRecord* GetControlRecord(const SetupPageRecord& page, uint32_t index) {
  const PageControls controls(page);
  return index < controls.size() ? &controls[index] : nullptr;
}

const FormSetKey& GetFormSetKey(const SetupPageRecord& page) {
  static constexpr FormSetKey kNone{};
  return page.FormSetId < gFormSetKeyList.size() ? gFormSetKeyList[page.FormSetId] : kNone;
}

bool IsDirectVariable(uint32_t index, const SetupVariableRecord& variable) {
  return (variable.Kind & VARIABLE_KIND_EFI) != 0 ||
         (index >= kFirstEngineVariable && index <= kLastEngineVariable) ||
         (index >= kFirstDriverOptionVariable && index <= kLastDriverOptionVariable);
}

}  // namespace qorv
