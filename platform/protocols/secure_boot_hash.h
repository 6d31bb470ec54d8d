#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

struct SecureBootHashProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  void* Reserved[2];
  // The digest of `count` pieces of data, taken one after the other.
  Status(EFIAPI* Hash)(const SecureBootHashProtocol* self, const Guid* algorithm, size_t count,
                       const uint8_t* const* data, const size_t* sizes, uint8_t* digest);
};

}  // namespace qorv
