#include "engine/util/signal_guid.h"

#include "platform/handles.h"

namespace qorv {

void SignalProtocolGuid(const Guid& guid) {
  efi::Handle handle = nullptr;
  if (Failed(InstallProtocol(handle, guid, nullptr))) return;
  IgnoreStatus(gBootServices->UninstallProtocolInterface(handle, &guid, nullptr));
}

}  // namespace qorv
