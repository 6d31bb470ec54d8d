#pragma once

#include "platform/protocols/network_clients.h"

namespace qorv {

extern efi::Handle gNetUpdateHandle;

// The opened interfaces; null until they are installed.
extern QorvCableProtocol* qorvcable;
extern QorvPppoeProtocol* qorvpppoe;
extern QorvDnsProtocol* qorvdns;
extern QorvHttpProtocol* qorvhttp;
extern QorvDownloadProtocol* qorvdownload;

// Installs and opens the five interfaces, which stay until the reset. A repeated call does no harm.
Status InstallNetUpdateProtocols();

}  // namespace qorv
