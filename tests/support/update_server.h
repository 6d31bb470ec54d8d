// The far side of the internet update, and the files that it serves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/firmware/network.h"

namespace qorv::test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }
// Blanks are ignored: "C0 21 01".
Bytes FromHex(std::string_view digits);

// Compresses about as well as firmware does, and is the same in every run.
Bytes FirmwareLike(size_t size);
// By Info-ZIP's zip.
Bytes Zipped(const Bytes& contents, const std::string& name, int level = 6);
// By the build's own tools, with the reference board's key.
Bytes SignedCapsule(const Bytes& image);

// Answers DHCP, DNS and HTTP behind a port.
class UpdateServer {
 public:
  static constexpr efi::Ipv4Address kAddress = {192, 0, 2, 80};

  explicit UpdateServer(NetworkPort& port);
  UpdateServer(const UpdateServer&) = delete;

  std::map<std::string, Bytes> Files;  // by path
  std::vector<std::string> Requests;

 private:
  TcpReply Serve(const std::string& request);
};

}  // namespace qorv::test
