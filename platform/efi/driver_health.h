#pragma once

#include "platform/efi/types.h"
#include "platform/string_id.h"

namespace qorv::efi {

enum class DriverHealthStatus : uint32_t {
  Healthy,
  RepairRequired,
  ConfigurationRequired,
  Failed,
  ReconnectRequired,
  RebootRequired,
};

// A list of these ends at a null handle; the caller frees it.
struct DriverHealthMessage {
  HiiHandle Handle;
  StringId Text;
  uint64_t Code;
};
static_assert(sizeof(DriverHealthMessage) == 24);

struct DriverHealthProtocol {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  using Self = DriverHealthProtocol;

  Status(EFIAPI* GetHealthStatus)(Self* self, Handle controller, Handle child,
                                  DriverHealthStatus* status, DriverHealthMessage** messages,
                                  HiiHandle* form);
  Status(EFIAPI* Repair)(Self* self, Handle controller, Handle child, void* progress);
};

}  // namespace qorv::efi
