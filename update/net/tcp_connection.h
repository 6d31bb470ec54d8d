#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/efi/tcp4.h"
#include "platform/service_child.h"
#include "update/net/transport.h"

namespace qorv {

// One connection over the firmware's TCP. Every wait has a limit. After a failure the driver may
// still have a request, so the connection is only good for being destroyed.
class Tcp4Pack {
 public:
  Status Connect(efi::Handle device, efi::Handle agent, const efi::Tcp4AccessPoint& ends,
                 std::span<const efi::Ip4Route> routes);
  Status HttpTransmit(std::string text);
  // The next bytes, which last until the next call. ConnectionFin when the peer has closed.
  Status Tcp4_ReceiveFragment(ByteSpan& bytes);
  Status Close();

 private:
  static constexpr uint32_t kFragmentSize = 4096;

  // One request is pending at a time.
  Completion completion_;
  efi::Tcp4IoToken token_{};
  efi::Tcp4CloseToken closeToken_{};
  efi::Tcp4TransmitData txData_{};
  efi::Tcp4ReceiveData rxData_{};
  std::string sent_;
  std::array<uint8_t, kFragmentSize> fragment_{};
  ServiceChild<efi::Tcp4Protocol> tcp_;
};

}  // namespace qorv
