#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// Only its presence is asked for.
struct HiiImageProtocol {
  static constexpr Guid kGuid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

  void* NewImage;
  void* GetImage;
  void* SetImage;
  void* DrawImage;
  void* DrawImageId;
};

}  // namespace qorv::efi
