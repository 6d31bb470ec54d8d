#include "setupapp/monitor/working_setup.h"

#include "generated/setup_layout.h"
#include "platform/handles.h"
#include "platform/protocols/setup_service.h"

namespace qorv {

std::optional<WorkingSetup> WorkingSetup::Find() {
  const auto* service = LocateProtocol<SetupServiceProtocol>();
  void* buffer = nullptr;
  size_t size = 0;
  if (!service ||
      Failed(service->FindVariableCache(SetupLayout::kName, &SetupLayout::kGuid, &buffer, &size))) {
    return std::nullopt;
  }
  return WorkingSetup({static_cast<const uint8_t*>(buffer), size});
}

}  // namespace qorv
