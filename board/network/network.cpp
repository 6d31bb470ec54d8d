#include "board/network/network.h"

#include "board/network/ip4_config.h"
#include "board/network/pppoe_ip4.h"
#include "generated/setup_layout.h"
#include "platform/efi/dhcp4.h"
#include "platform/efi/ip4.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/variable.h"

namespace qorv::board {
namespace {

bool IsNetworkStackEnabled() {
  const Buffer value = Variable{NetworkStackLayout::kName, NetworkStackLayout::kGuid}.Value();
  return value.size() == NetworkStackLayout::kSize && value[NetworkStackLayout::kEnabled] == 1;
}

// The stack cannot be left out of the stock firmware, but an adapter has only one driver.
void EFIAPI ClaimAdapters(efi::EventHandle, void* image) {
  for (const efi::Handle adapter : LocateHandles<efi::SimpleNetworkProtocol>()) {
    void* instance = nullptr;
    IgnoreStatus(gBootServices->OpenProtocol(adapter, &efi::SimpleNetworkProtocol::kGuid, &instance,
                                             static_cast<efi::Handle>(image), adapter,
                                             efi::kOpenByDriver));
  }
}

}  // namespace

Status ApplyNetworkStackSetting(efi::Handle image) {
  if (IsNetworkStackEnabled()) return Status::Success;
  ClaimAdapters(nullptr, image);
  Event arrival = Event::OnProtocol(efi::SimpleNetworkProtocol::kGuid, ClaimAdapters, image);
  return arrival.Release() != nullptr ? Status::Success : Status::OutOfResources;
}

Status InstallNetwork(efi::Handle image) {
  Status result = Status::Success;
  for (const efi::Handle device : LocateHandles(efi::Dhcp4Protocol::kServiceGuid)) {
    KeepFirstFailure(result, InstallIp4Config(device, image));
    AddPppoeToIp4(device);
  }
  return result;
}

}  // namespace qorv::board
