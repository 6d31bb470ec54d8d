#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/guid.h"
#include "platform/status.h"

// The calling convention of every function that the firmware calls or is called through.
#define EFIAPI __attribute__((ms_abi))

namespace qorv::efi {

using Handle = struct OpaqueHandle*;
using EventHandle = struct OpaqueEvent*;
using HiiHandle = struct OpaqueHiiHandle*;
using PhysicalAddress = uint64_t;

struct Time {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;

  bool operator==(const Time&) const = default;
};
static_assert(sizeof(Time) == 16);

struct TableHeader {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t Crc32;
  uint32_t Reserved;
};

}  // namespace qorv::efi
