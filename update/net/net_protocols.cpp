#include "update/net/net_protocols.h"

#include "engine/startup/entry.h"
#include "update/net/PPPOE.h"
#include "update/net/cable.h"
#include "update/net/dns_client.h"
#include "update/net/download.h"
#include "update/net/http_client.h"

namespace qorv {

efi::Handle gNetUpdateHandle;
QorvCableProtocol* qorvcable;
QorvPppoeProtocol* qorvpppoe;
QorvDnsProtocol* qorvdns;
QorvHttpProtocol* qorvhttp;
QorvDownloadProtocol* qorvdownload;

namespace {

template <typename Protocol>
Status Open(Protocol*& opened) {
  if (opened != nullptr) return Status::Success;
  void* instance = nullptr;
  RETURN_IF_ERROR(gBootServices->OpenProtocol(gNetUpdateHandle, &Protocol::kGuid, &instance,
                                              gImageHandle, gNetUpdateHandle, efi::kOpenByDriver));
  opened = static_cast<Protocol*>(instance);
  return Status::Success;
}

}  // namespace

Status InstallNetUpdateProtocols() {
  if (gNetUpdateHandle == nullptr) {
    RETURN_IF_ERROR(gBootServices->InstallMultipleProtocolInterfaces(
        &gNetUpdateHandle, &QorvDnsProtocol::kGuid, &gDnsClient, &QorvHttpProtocol::kGuid,
        &gHttpClient, &QorvPppoeProtocol::kGuid, &gPppoeClient, &QorvCableProtocol::kGuid,
        &gCableClient, &QorvDownloadProtocol::kGuid, &gDownloadClient, nullptr));
  }
  gCableClient.ImageHandle = gPppoeClient.ImageHandle = gImageHandle;
  gDnsClient.ImageHandle = gHttpClient.ImageHandle = gImageHandle;
  gPppoeClient.Handle = gDnsClient.Handle = gHttpClient.Handle = gNetUpdateHandle;

  RETURN_IF_ERROR(Open(qorvcable));
  RETURN_IF_ERROR(Open(qorvpppoe));
  RETURN_IF_ERROR(Open(qorvdns));
  RETURN_IF_ERROR(Open(qorvhttp));
  return Open(qorvdownload);
}

}  // namespace qorv
