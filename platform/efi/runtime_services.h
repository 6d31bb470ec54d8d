#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// PowerCycle is the platform's own: it takes the power from the drives, which lifts their freeze.
enum class ResetType : uint32_t { Cold, Warm, Shutdown, PlatformSpecific, PowerCycle };

inline constexpr Guid kGlobalVariable = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t kVariableNonVolatile = 0x01;
inline constexpr uint32_t kVariableBootAccess = 0x02;
inline constexpr uint32_t kVariableRuntimeAccess = 0x04;
inline constexpr uint32_t kVariableAppendWrite = 0x40;

// The usual combinations.
inline constexpr uint32_t kVolatileBoot = kVariableBootAccess;
inline constexpr uint32_t kVolatileRuntime = kVariableBootAccess | kVariableRuntimeAccess;
inline constexpr uint32_t kStoredBoot = kVariableNonVolatile | kVolatileBoot;
inline constexpr uint32_t kStoredRuntime = kVariableNonVolatile | kVolatileRuntime;

struct RuntimeServices {
  TableHeader Header;

  Status(EFIAPI* GetTime)(Time* time, void* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(bool enable, const Time* time);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                              size_t* size, void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* nameSize, char16_t* name, Guid* vendor);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes,
                              size_t size, const void* data);

  void* GetNextHighMonotonicCount;
  void(EFIAPI* ResetSystem)(ResetType type, Status status, size_t dataSize, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  Status(EFIAPI* QueryVariableInfo)(uint32_t attributes, uint64_t* storeSize,
                                    uint64_t* remainingSize, uint64_t* largestVariable);
};
static_assert(sizeof(RuntimeServices) == 136);

}  // namespace qorv::efi
