// Fetches an image's archive, unpacks and verifies it, and leaves a copy on the USB volumes.
#pragma once

#include "platform/protocols/network_clients.h"

namespace qorv {

extern QorvDownloadProtocol gDownloadClient;

}  // namespace qorv
