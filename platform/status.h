#pragma once

#include <cstdint>
#include <string_view>

namespace qorv {

inline constexpr uint64_t kStatusErrorBit = 1ULL << 63;

// EFI_STATUS. Values without the error bit, other than Success, are warnings.
// clang-format off
enum class [[nodiscard]] Status : uint64_t {
    // clang-format on
    Success = 0,
    WarnUnknownGlyph = 1,
    WarnDeleteFailure = 2,
    WarnWriteFailure = 3,
    WarnBufferTooSmall = 4,
    LoadError = kStatusErrorBit | 1,
    InvalidParameter,
    Unsupported,
    BadBufferSize,
    BufferTooSmall,
    NotReady,
    DeviceError,
    WriteProtected,
    OutOfResources,
    VolumeCorrupted,
    VolumeFull,
    NoMedia,
    MediaChanged,
    NotFound,
    AccessDenied,
    NoResponse,
    NoMapping,
    Timeout,
    NotStarted,
    AlreadyStarted,
    Aborted,
    IcmpError,
    TftpError,
    ProtocolError,
    IncompatibleVersion,
    SecurityViolation,
    CrcError,
    EndOfMedia,
    EndOfFile = kStatusErrorBit | 31,
    InvalidLanguage,
    CompromisedData,
    ConnectionFin = kStatusErrorBit | 104,
    ConnectionReset,
    ConnectionRefused,
};

constexpr bool Failed(Status status) {
  return (static_cast<uint64_t>(status) & kStatusErrorBit) != 0;
}

constexpr bool Succeeded(Status status) { return !Failed(status); }

// Says that the caller has no use for a result.
constexpr void IgnoreStatus(Status) {}

// Remembers the first failure of a series of steps that all have to run.
constexpr void KeepFirstFailure(Status& first, Status next) {
  if (Succeeded(first) && Failed(next)) first = next;
}

// The status in words, such as "Not Found"; empty when it has no name.
std::string_view StatusName(Status status);

}  // namespace qorv

#define RETURN_IF_ERROR(...)                                                       \
  do {                                                                             \
    if (const ::qorv::Status failure_ = (__VA_ARGS__); ::qorv::Failed(failure_)) { \
      return failure_;                                                             \
    }                                                                              \
  } while (false)
