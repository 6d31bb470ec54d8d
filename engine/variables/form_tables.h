// The page, control and variable tables. They are the setup data's own until ParseAllFormSets joins
// it to the live form sets, and again after FreeFormData.
//
// Between those two calls no record moves or is freed: a pointer to a page, control or variable
// stays usable while form sets come and go. A removed record only loses its HII handle.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/variables/setup_records.h"

namespace qorv {

// Where the tables lie inside the setup data. Whoever fills this has checked that every page, with
// its control offsets, and every variable lies inside the data; controls are checked when bound.
struct SetupDataTables {
  Guid RootFormSetGuid{};
  std::vector<SetupPageRecord*> Pages;
  std::span<const uint8_t> ControlArea;  // May run to the end of the data.
  std::vector<SetupVariableRecord*> Variables;
  std::vector<FormSetKey> FormSetKeys;
  std::span<const FormSetLength> FormSetLengths;
};
extern SetupDataTables gSetupDataTables;

extern std::vector<SetupPageRecord*> gPageList;          // By page id; no entry is null.
extern std::vector<SetupControlRecord*> gControlData;    // By control offset; empty unless parsed.
extern std::vector<SetupVariableRecord*> gVariableList;  // By variable index.
extern std::vector<FormSetKey> gFormSetKeyList;          // By form-set id.

// The variables whose questions stand for generated lists; see forms/special_controls.h.
extern std::vector<SetupVariableRecord*> gSpecialVariableList;

// Makes the tables of gSetupDataTables the current ones.
void UseSetupDataTables();

// These give null for an id or index that does not exist.
SetupPageRecord* GetPageRecord(uint32_t pageId);
SetupVariableRecord* GetVariableRecord(uint32_t index);
SetupControlRecord* GetControlRecord(const SetupPageRecord& page, uint32_t index);

// All zero for a page without a key.
const FormSetKey& GetFormSetKey(const SetupPageRecord& page);

// The controls of a page in form order: `for (SetupControlRecord& control : PageControls(page))`.
// Until the form sets are parsed a page has none, because the setup data's controls hold offsets
// where pointers belong.
class PageControls {
 public:
  struct Iterator {
    const uint32_t* Offset;

    SetupControlRecord& operator*() const { return *gControlData[*Offset]; }
    void operator++() { ++Offset; }
    bool operator==(const Iterator&) const = default;
  };

  explicit PageControls(const SetupPageRecord& page)
      : offsets_(page.ControlOffsets().first(gControlData.empty() ? 0 : page.ControlCount)) {}

  Iterator begin() const { return {offsets_.data()}; }
  Iterator end() const { return {offsets_.data() + offsets_.size()}; }
  size_t size() const { return offsets_.size(); }
  SetupControlRecord& operator[](size_t index) const { return *gControlData[offsets_[index]]; }

 private:
  std::span<const uint32_t> offsets_;
};

// Whether the variable is read and written with the variable services, not through its driver.
bool IsDirectVariable(uint32_t index, const SetupVariableRecord& variable);

}  // namespace qorv
