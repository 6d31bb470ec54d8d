// Fetches files from the update server.
#pragma once

#include <memory>
#include <vector>

#include "platform/pool.h"
#include "platform/protocols/network_clients.h"
#include "update/net/tcp_connection.h"
#include "update/net/update_index.h"

namespace qorv {

extern QorvHttpProtocol gHttpClient;

struct HttpClientContext {
  efi::Handle ImageHandle;
  efi::Handle Device;
  efi::Tcp4AccessPoint Ends;
  std::vector<efi::Ip4Route> Routes;
  std::unique_ptr<Tcp4Pack> Connection;  // null while there is none that works

  std::vector<IdxEntry> IdexDataptr;  // as AnalyzeIdx gives them

  Buffer zipRom;  // the body of the last download
  Buffer Rom;     // the image that was in it
  std::u16string outFileName;
};

// Requests the file and receives its body. ConnectionFin when the server closes before the end,
// Timeout when it falls silent, and kHttpFailure when it refuses or the connection breaks.
Status HTTP_GET(HttpClientContext& context, std::string_view host, std::string_view path,
                size_t sizeLimit, Buffer& body);

}  // namespace qorv
