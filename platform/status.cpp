#include "platform/status.h"

#include <iterator>

namespace qorv {
namespace {

constexpr const char* kWarningNames[] = {"Success", "Warning Unknown Glyph",
                                         "Warning Delete Failure", "Warning Write Failure",
                                         "Warning Buffer Too Small"};

constexpr const char* kErrorNames[] = {"",
                                       "Load Error",
                                       "Invalid Parameter",
                                       "Unsupported",
                                       "Bad Buffer Size",
                                       "Buffer Too Small",
                                       "Not Ready",
                                       "Device Error",
                                       "Write Protected",
                                       "Out of Resources",
                                       "Volume Corrupt",
                                       "Volume Full",
                                       "No Media",
                                       "Media changed",
                                       "Not Found",
                                       "Access Denied",
                                       "No Response",
                                       "No mapping",
                                       "Time out",
                                       "Not started",
                                       "Already started",
                                       "Aborted",
                                       "ICMP Error",
                                       "TFTP Error",
                                       "Protocol Error",
                                       "Incompatible Version",
                                       "Security Violation",
                                       "CRC Error",
                                       "End of Media",
                                       "",
                                       "",
                                       "End of File",
                                       "Invalid Language",
                                       "Compromised Data"};

}  // namespace

std::string_view StatusName(Status status) {
  const uint64_t code = static_cast<uint64_t>(status) & ~kStatusErrorBit;
  if (Failed(status)) return code < std::size(kErrorNames) ? kErrorNames[code] : "";
  return code < std::size(kWarningNames) ? kWarningNames[code] : "";
}

}  // namespace qorv
