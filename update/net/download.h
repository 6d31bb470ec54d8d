// Fetches an image's archive, unpacks and verifies it, and leaves a copy on the USB volumes.
#pragma once

#include "platform/protocols/network_clients.h"

namespace qorv {

extern QorvDownloadProtocol gDownloadClient;

// The copy that Download_File leaves when asked to, for a caller who judges the image first: the
// image of the context's last download, under its own name, in the root of every USB volume.
void CopyDownloadToUsb(const HttpClientContext& context);

}  // namespace qorv
