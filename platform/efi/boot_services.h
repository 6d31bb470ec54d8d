#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct DevicePath;

enum class Tpl : size_t { Application = 4, Callback = 8, Notify = 16, HighLevel = 31 };
enum class TimerDelay : uint32_t { Cancel, Periodic, Relative };
enum class SearchType : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };
enum class InterfaceType : uint32_t { Native };
enum class AllocateType : uint32_t { AnyPages, MaxAddress, Address };

enum class MemoryType : uint32_t {
  Reserved,
  LoaderCode,
  LoaderData,
  BootServicesCode,
  BootServicesData,
  RuntimeServicesCode,
  RuntimeServicesData,
  Conventional,
  Unusable,
  AcpiReclaim,
  AcpiNvs,
  MappedIo,
  MappedIoPortSpace,
};

inline constexpr size_t kPageSize = 4096;

struct MemoryDescriptor {
  MemoryType Type;
  PhysicalAddress PhysicalStart;
  uint64_t VirtualStart;
  uint64_t PageCount;
  uint64_t Attribute;
};

inline constexpr uint32_t kEventTimer = 0x80000000;
inline constexpr uint32_t kEventNotifyWait = 0x100;
inline constexpr uint32_t kEventNotifySignal = 0x200;

inline constexpr Guid kReadyToBootGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid kExitBootServicesGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

using EventNotify = void(EFIAPI*)(EventHandle event, void* context);

inline constexpr uint32_t kOpenByHandleProtocol = 0x01;
inline constexpr uint32_t kOpenGetProtocol = 0x02;
inline constexpr uint32_t kOpenTestProtocol = 0x04;
inline constexpr uint32_t kOpenByChildController = 0x08;
inline constexpr uint32_t kOpenByDriver = 0x10;
inline constexpr uint32_t kOpenExclusive = 0x20;

struct OpenProtocolEntry {
  Handle Agent;
  Handle Controller;
  uint32_t Attributes;
  uint32_t OpenCount;
};

struct BootServices {
  TableHeader Header;

  Tpl(EFIAPI* RaiseTpl)(Tpl level);
  void(EFIAPI* RestoreTpl)(Tpl level);

  Status(EFIAPI* AllocatePages)(AllocateType how, MemoryType type, size_t pages,
                                PhysicalAddress* address);
  Status(EFIAPI* FreePages)(PhysicalAddress address, size_t pages);
  Status(EFIAPI* GetMemoryMap)(size_t* size, MemoryDescriptor* map, size_t* key,
                               size_t* descriptorSize, uint32_t* descriptorVersion);
  Status(EFIAPI* AllocatePool)(MemoryType type, size_t size, void** memory);
  Status(EFIAPI* FreePool)(void* memory);

  Status(EFIAPI* CreateEvent)(uint32_t type, Tpl level, EventNotify notify, void* context,
                              EventHandle* event);
  Status(EFIAPI* SetTimer)(EventHandle event, TimerDelay type, uint64_t hundredsOfNanoseconds);
  Status(EFIAPI* WaitForEvent)(size_t count, const EventHandle* events, size_t* index);
  Status(EFIAPI* SignalEvent)(EventHandle event);
  Status(EFIAPI* CloseEvent)(EventHandle event);
  Status(EFIAPI* CheckEvent)(EventHandle event);

  Status(EFIAPI* InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type,
                                           void* instance);
  Status(EFIAPI* ReinstallProtocolInterface)(Handle handle, const Guid* protocol, void* oldInstance,
                                             void* newInstance);
  Status(EFIAPI* UninstallProtocolInterface)(Handle handle, const Guid* protocol, void* instance);
  Status(EFIAPI* HandleProtocol)(Handle handle, const Guid* protocol, void** instance);
  void* Reserved;
  Status(EFIAPI* RegisterProtocolNotify)(const Guid* protocol, EventHandle event,
                                         void** registration);
  Status(EFIAPI* LocateHandle)(SearchType type, const Guid* protocol, void* registration,
                               size_t* size, Handle* handles);
  Status(EFIAPI* LocateDevicePath)(const Guid* protocol, const DevicePath** path, Handle* device);
  Status(EFIAPI* InstallConfigurationTable)(const Guid* vendor, void* table);

  Status(EFIAPI* LoadImage)(bool bootPolicy, Handle parent, const DevicePath* path,
                            const void* source, size_t sourceSize, Handle* image);
  Status(EFIAPI* StartImage)(Handle image, size_t* exitDataSize, char16_t** exitData);
  Status(EFIAPI* Exit)(Handle image, Status status, size_t exitDataSize, char16_t* exitData);
  Status(EFIAPI* UnloadImage)(Handle image);
  Status(EFIAPI* ExitBootServices)(Handle image, size_t mapKey);

  Status(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  Status(EFIAPI* Stall)(size_t microseconds);
  Status(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t dataSize,
                                   const char16_t* data);

  Status(EFIAPI* ConnectController)(Handle controller, Handle* drivers,
                                    const DevicePath* remainingPath, bool recursive);
  Status(EFIAPI* DisconnectController)(Handle controller, Handle driver, Handle child);

  Status(EFIAPI* OpenProtocol)(Handle handle, const Guid* protocol, void** instance, Handle agent,
                               Handle controller, uint32_t attributes);
  Status(EFIAPI* CloseProtocol)(Handle handle, const Guid* protocol, Handle agent,
                                Handle controller);
  Status(EFIAPI* OpenProtocolInformation)(Handle handle, const Guid* protocol,
                                          OpenProtocolEntry** entries, size_t* count);

  Status(EFIAPI* ProtocolsPerHandle)(Handle handle, const Guid*** protocols, size_t* count);
  Status(EFIAPI* LocateHandleBuffer)(SearchType type, const Guid* protocol, void* registration,
                                     size_t* count, Handle** handles);
  Status(EFIAPI* LocateProtocol)(const Guid* protocol, void* registration, void** instance);
  // Pairs of GUID and instance pointers, ended by a null pointer.
  Status(EFIAPI* InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status(EFIAPI* UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void(EFIAPI* CopyMem)(void* to, const void* from, size_t size);
  void(EFIAPI* SetMem)(void* memory, size_t size, uint8_t value);
  Status(EFIAPI* CreateEventEx)(uint32_t type, Tpl level, EventNotify notify, void* context,
                                const Guid* group, EventHandle* event);
};
static_assert(sizeof(BootServices) == 376);

}  // namespace qorv::efi
