#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

inline constexpr uint32_t kProgressCode = 1;
inline constexpr uint32_t kErrorCode = 2;
inline constexpr uint32_t kDebugCode = 3;
inline constexpr uint32_t kStatusCodeTypeMask = 0xFF;

inline constexpr uint32_t kErrorMinor = 0x40000000;
inline constexpr uint32_t kErrorMajor = 0x80000000;

struct StatusCodeData {
  uint16_t HeaderSize;
  uint16_t Size;
  Guid Type;
};

enum class StatusCodeStringType : uint32_t { Ascii, Unicode, Token };

struct StatusCodeStringData {
  static constexpr Guid kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

  StatusCodeData Header;
  StatusCodeStringType StringType;
  const char* Ascii;
  uint64_t TokenPadding;
};

struct StatusCodeProtocol {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status(EFIAPI* ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance,
                                   const Guid* caller, const StatusCodeData* data);
};

}  // namespace qorv::efi
