#pragma once

#include <vector>

#include "platform/services.h"

// The protocol database by type: a protocol is a struct that names its GUID as `kGuid`.

namespace qorv {

// The first instance in the system, or null.
void* LocateProtocol(const Guid& guid);

template <typename Protocol>
Protocol* LocateProtocol() {
  return static_cast<Protocol*>(LocateProtocol(Protocol::kGuid));
}

// The handle's instance, or null.
void* HandleProtocol(efi::Handle handle, const Guid& guid);

template <typename Protocol>
Protocol* HandleProtocol(efi::Handle handle) {
  return static_cast<Protocol*>(HandleProtocol(handle, Protocol::kGuid));
}

// Every handle that carries the protocol, in the firmware's order.
std::vector<efi::Handle> LocateHandles(const Guid& guid);

template <typename Protocol>
std::vector<efi::Handle> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}

std::vector<efi::Handle> AllHandles();

// A null handle is replaced by a new one.
Status InstallProtocol(efi::Handle& handle, const Guid& guid, void* instance);

template <typename Protocol>
Status InstallProtocol(efi::Handle& handle, Protocol& instance) {
  return InstallProtocol(handle, Protocol::kGuid, &instance);
}

template <typename Protocol>
Status InstallOnNewHandle(Protocol& instance) {
  efi::Handle handle = nullptr;
  return InstallProtocol(handle, instance);
}

template <typename Protocol>
Status UninstallProtocol(efi::Handle handle, Protocol& instance) {
  return gBootServices->UninstallProtocolInterface(handle, &Protocol::kGuid, &instance);
}

// Connects every driver to every controller, recursively.
void ConnectAllControllers();

}  // namespace qorv
