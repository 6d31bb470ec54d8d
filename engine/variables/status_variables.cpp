#include "engine/variables/status_variables.h"

#include "engine/variables/form_tables.h"
#include "generated/setup_layout.h"
#include "platform/variable.h"

namespace qorv {

void DeleteForgedStatusVariables() {
  using enum VariableIndex;
  for (const VariableIndex index :
       {CallbackList, IdeSecDev, BootManager, BootNowCount, LegacyDev, LegacyGroup, SystemAccess,
        DynamicPageCount, DriverHealthCount, DriverHealthControllerCount, DriverManager}) {
    const SetupVariableRecord* record = GetVariableRecord(ToUnderlying(index));
    if (record == nullptr) continue;
    const Variable variable{record->Name, record->Guid};
    Buffer value;
    uint32_t attributes = 0;
    if (Succeeded(variable.Read(value, &attributes)) && attributes == efi::kStoredRuntime)
      IgnoreStatus(variable.Delete());
  }
}

}  // namespace qorv
