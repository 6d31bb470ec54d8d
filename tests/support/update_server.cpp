/*
 * Makes update files for tests and plays the servers behind a network port. The constructor gives
 * the port a lease and the handlers for DNS and TCP; DNS leads to kAddress whatever name is asked
 * for, and Serve looks the path up in Files. The TCP handler captures the server, which must
 * therefore outlive the port's use of it. Archives and capsules come from host commands, run by
 * Converted.
 */
#include "tests/support/update_server.h"

#include <cstdlib>
#include <random>

#include "platform/assert.h"
#include "platform/byte_writer.h"
#include "platform/text.h"
#include "tests/firmware/firmware.h"

namespace qorv::test {
namespace {

// The command turns the file `input` into the file `output`, in a folder of its own.
Bytes Converted(const Bytes& contents, const std::string& input, const std::string& command,
                const std::string& output) {
  const std::filesystem::path folder = StateFolder() / "converting";
  std::filesystem::create_directories(folder);
  WriteHostFile(folder / input, contents);
  QORV_ASSERT(std::system(("cd '" + folder.string() + "' && " + command).c_str()) == 0);
  Bytes result = ReadHostFile(folder / output);
  std::filesystem::remove_all(folder);
  return result;
}

Bytes AnswerDns(ByteSpan query) {
  constexpr size_t kIdSize = 2;
  constexpr size_t kHeaderSize = 12;
  ByteWriter out;
  out.Bytes(query.first(kIdSize)).Bytes(FromHex("8180 0001 0001 0000 0000"));
  // C00C points back to offset 12, the question's name just after the header. The record is an
  // IPv4 address, valid for 60 seconds and 4 bytes long.
  out.Bytes(query.subspan(kHeaderSize)).Bytes(FromHex("C00C 0001 0001 0000003C 0004"));
  return out.Write(UpdateServer::kAddress).Take();
}

}  // namespace

Bytes FromHex(std::string_view digits) {
  Bytes bytes;
  bool isHigh = true;
  for (const char digit : digits) {
    if (digit == ' ') continue;
    // A high digit opens a new byte and a low one shifts it up: "C0" gives 0C, then C0.
    if (isHigh) bytes.push_back(0);
    bytes.back() = static_cast<uint8_t>(bytes.back() << 4 | HexDigitValue(digit).value());
    isHigh = !isHigh;
  }
  return bytes;
}

Bytes FirmwareLike(size_t size) {
  constexpr size_t kWindow = 32 << 10;
  // The default seed makes the sequence repeatable.
  std::minstd_rand random;
  Bytes bytes;
  while (bytes.size() < size) {
    for (size_t i = random() % 40; i > 0; --i) bytes.push_back(random() % (1 + random() % 256));
    // The first run of fresh bytes may have length 0, which leaves nothing to copy from.
    if (bytes.empty()) continue;
    const size_t distance = 1 + random() % std::min(bytes.size(), 1 + random() % kWindow);
    // The distance stays fixed while the data grows, so a copy may read its own output: after 1 2,
    // distance 2 yields 1 2 1 2.
    for (size_t i = random() % (1 + random() % 300); i > 0; --i) {
      bytes.push_back(bytes[bytes.size() - distance]);
    }
  }
  bytes.resize(size);
  return bytes;
}

Bytes Zipped(const Bytes& contents, const std::string& name, int level) {
  return Converted(contents, name, "zip -q -" + std::to_string(level) + " out.zip " + name,
                   "out.zip");
}

Bytes SignedCapsule(const Bytes& image) {
  const std::string script =
      "import sys; from qorv import bios_image, signing; "
      "sys.stdout.buffer.write(bios_image.capsule(sys.stdin.buffer.read(), signing.sign))";
  const std::string python = "PYTHONPATH='" + SourcePath("tools").string() + "' /usr/bin/python3";
  // -B keeps Python from writing bytecode into the source tree.
  return Converted(image, "in", python + " -B -c '" + script + "' <in >out", "out");
}

UpdateServer::UpdateServer(NetworkPort& port) {
  port.Dhcp = Lease{};
  port.Udp = AnswerDns;
  port.Tcp = [this](const std::string& request) { return Serve(request); };
}

TcpReply UpdateServer::Serve(const std::string& request) {
  Requests.push_back(request);
  // In "GET /A.CAP HTTP/1.1" the path starts at 4 and the next blank is at 10, so 6 characters are
  // taken.
  const size_t start = request.find(' ') + 1;
  const auto file = Files.find(request.substr(start, request.find(' ', start) - start));
  if (file == Files.end())
    return {ToBytes("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno")};
  const std::string header =
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n";
  return {ByteWriter().Bytes(BytesOfRange(header)).Bytes(file->second).Take()};
}

}  // namespace qorv::test
