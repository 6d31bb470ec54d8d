#include "platform/handles.h"

#include "platform/pool.h"

namespace qorv {
namespace {

std::vector<efi::Handle> SearchHandles(efi::SearchType type, const Guid* guid) {
  size_t count = 0;
  PoolPtr<efi::Handle> handles;
  if (Failed(gBootServices->LocateHandleBuffer(type, guid, nullptr, &count, OutPtr(handles)))) {
    return {};
  }
  return {handles.get(), handles.get() + count};
}

}  // namespace

void* LocateProtocol(const Guid& guid) {
  void* instance = nullptr;
  return Failed(gBootServices->LocateProtocol(&guid, nullptr, &instance)) ? nullptr : instance;
}

void* HandleProtocol(efi::Handle handle, const Guid& guid) {
  void* instance = nullptr;
  return Failed(gBootServices->HandleProtocol(handle, &guid, &instance)) ? nullptr : instance;
}

std::vector<efi::Handle> LocateHandles(const Guid& guid) {
  return SearchHandles(efi::SearchType::ByProtocol, &guid);
}

std::vector<efi::Handle> AllHandles() {
  return SearchHandles(efi::SearchType::AllHandles, nullptr);
}

Status InstallProtocol(efi::Handle& handle, const Guid& guid, void* instance) {
  return gBootServices->InstallProtocolInterface(&handle, &guid, efi::InterfaceType::Native,
                                                 instance);
}

void ConnectAllControllers() {
  for (efi::Handle handle : AllHandles()) {
    // Most handles are no controller, and say so.
    IgnoreStatus(gBootServices->ConnectController(handle, nullptr, nullptr, true));
  }
}

}  // namespace qorv
