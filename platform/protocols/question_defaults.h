#pragma once

#include <cstddef>

#include "platform/guid.h"

namespace qorv {

// The state of the trusted platform module, from which its setup questions take their defaults.
struct QuestionDefaultsProtocol {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  static constexpr uint32_t kSha1Bank = 0x01;
  static constexpr uint32_t kSha256Bank = 0x02;
  static constexpr uint32_t kSha384Bank = 0x04;
  static constexpr uint32_t kSha512Bank = 0x08;
  static constexpr uint32_t kSm3Bank = 0x10;

  uint8_t Revision;
  uint8_t Support;
  uint8_t Enabled;
  uint8_t Authenticate;
  uint8_t Operation;
  uint8_t Error;
  uint8_t Reserved0[2];
  uint8_t HardwareAbsent;
  uint8_t EnabledStatus;
  uint8_t ActiveStatus;
  uint8_t OwnedStatus;
  uint8_t EndorsementHierarchy;
  uint8_t StorageHierarchy;
  uint8_t PlatformHierarchy;
  uint8_t Reserved1[4];
  uint8_t DeviceType;
  uint8_t Reserved2[3];
  uint8_t InterfaceVersion;
  uint32_t Banks;
};
static_assert(offsetof(QuestionDefaultsProtocol, HardwareAbsent) == 8);
static_assert(offsetof(QuestionDefaultsProtocol, DeviceType) == 19);
static_assert(offsetof(QuestionDefaultsProtocol, Banks) == 24);

}  // namespace qorv
