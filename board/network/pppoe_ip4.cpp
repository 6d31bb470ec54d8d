#include "board/network/pppoe_ip4.h"

#include "board/network/pppoe_tunnel.h"
#include "platform/handles.h"
#include "platform/protocols/pppoe_ip4_config.h"

namespace qorv::board {
namespace {

// One driver serves all devices, so its functions are the same for every instance.
efi::ServiceBindingProtocol gStockBinding;
efi::Ip4Protocol gStockIp4;

bool IsPppoeRecord(const efi::Ip4ConfigData* config) {
  return config != nullptr && SameBytes(BytesOf(*config), BytesOf(efi::Ip4ConfigData{}));
}

Status ConfigurePppoe(const PppoeIp4ConfigData& config) {
  if (config.Enabled == 0) {
    ClosePppoeTunnel();
    return Status::Success;
  }
  if (config.VersionAndType != kPppoeVersionAndType || config.Protocol != PppProtocol::Ip) {
    return Status::Unsupported;
  }
  return OpenPppoeTunnel({config.ServerAddress, config.ClientAddress, config.Type, config.Code,
                          __builtin_bswap16(config.SessionId)});
}

Status EFIAPI Configure(efi::Ip4Protocol* self, const efi::Ip4ConfigData* config) {
  if (!IsPppoeRecord(config)) return gStockIp4.Configure(self, config);
  return ConfigurePppoe(*reinterpret_cast<const PppoeIp4ConfigData*>(config));
}

Status EFIAPI CreateChild(efi::ServiceBindingProtocol* self, efi::Handle* child) {
  RETURN_IF_ERROR(gStockBinding.CreateChild(self, child));
  if (auto* ip = HandleProtocol<efi::Ip4Protocol>(*child)) {
    gStockIp4 = *ip;
    ip->Configure = Configure;
  }
  return Status::Success;
}

}  // namespace

void AddPppoeToIp4(efi::Handle device) {
  auto* binding = static_cast<efi::ServiceBindingProtocol*>(
      HandleProtocol(device, efi::Ip4Protocol::kServiceGuid));
  if (binding == nullptr || binding->CreateChild == CreateChild) return;
  gStockBinding = *binding;
  binding->CreateChild = CreateChild;
}

}  // namespace qorv::board
