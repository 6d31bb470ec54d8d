// download_growth: what receiving and unpacking 16 MiB costs, as a multiple of 1 MiB.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/assert.h"
#include "tests/firmware/firmware.h"
#include "tests/support/update_server.h"
#include "update/net/http_client.h"
#include "update/net/zip.h"

namespace qorv::test {
namespace {

constexpr size_t kMebibyte = 1 << 20;
constexpr int kRepetitions = 15;

using Milliseconds = std::chrono::duration<double, std::milli>;

Milliseconds TimeToFetch(HttpClientContext& context, const std::string& path, size_t size) {
  const auto start = std::chrono::steady_clock::now();
  Buffer archive;
  Buffer image;
  std::u16string name;
  QORV_ASSERT(Succeeded(HTTP_GET(context, "host", path, kLargestDownload, archive)));
  QORV_ASSERT(Succeeded(Unzip_ROM(archive, image, name)) && image.size() == size);
  return std::chrono::steady_clock::now() - start;
}

}  // namespace
}  // namespace qorv::test

int main() {
  using namespace qorv;
  using namespace qorv::test;
  // Firmware has all its memory at hand. Left alone, the C library would have Linux map it anew for
  // the larger file only.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);

  InstallFirmware();
  NetworkPort port;
  UpdateServer server(port);
  server.Files["/small"] = Zipped(FirmwareLike(kMebibyte), "image");
  server.Files["/large"] = Zipped(FirmwareLike(16 * kMebibyte), "image");
  HttpClientContext context{.ImageHandle = port.Handle(), .Device = port.Handle()};

  // The fastest run is the one that the machine disturbed least.
  Milliseconds small = Milliseconds::max();
  Milliseconds large = Milliseconds::max();
  for (int i = 0; i < kRepetitions; ++i) {
    small = std::min(small, TimeToFetch(context, "/small", kMebibyte));
    large = std::min(large, TimeToFetch(context, "/large", 16 * kMebibyte));
  }
  std::printf("Receiving and unpacking 1 MiB takes %.1f ms, and 16 MiB take %.1f ms.\n",
              small.count(), large.count());
  std::printf("download_growth %.2f\n", large / small);
  std::filesystem::remove_all(StateFolder());
}
