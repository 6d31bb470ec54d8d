#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/dxe_services.h"
#include "platform/efi/hii_database.h"
#include "platform/services.h"

// How the host firmware's own files reach each other. Tests have no use for it.

namespace qorv::test {

void AddMemoryServices(efi::BootServices& services);
void AddEventServices(efi::BootServices& services);
void AddProtocolServices(efi::BootServices& services);
void AddImageServices(efi::BootServices& services);
void AddVariableServices(efi::RuntimeServices& services);
void AddClockServices(efi::RuntimeServices& services);
void AddVolumeServices(efi::DxeServices& services);

void InstallHiiDatabase();
void InstallHiiFont();
void InstallHiiConfigRouting();
void InstallTextServices();
void InstallDisplay();
void InstallKeyboard();
void InstallTextConsole();

// Replaces the variables in memory by those that are stored.
void ReloadVariables();

// Signals the timers that are due, and returns when the next one is, in nanoseconds.
uint64_t FireDueTimers(uint64_t now);
efi::Tpl RunningTpl();
void ForgetProtocolNotifications(efi::EventHandle event);

// Starts the setup driver from its file in a volume.
void DispatchSetupDriver(efi::Handle volume, const Guid& file);

// Every package of a type, in all package lists.
std::vector<ByteSpan> HiiPackages(efi::HiiPackageType type);

// The firmware's way with a caller's buffer: reports the size, and copies when there is room.
Status CopyOut(ByteSpan value, size_t* size, void* buffer);

// A pool block for the caller to free.
template <typename T>
Status PoolOut(ByteSpan value, T** block) {
  void* memory = nullptr;
  RETURN_IF_ERROR(
      gBootServices->AllocatePool(efi::MemoryType::BootServicesData, value.size(), &memory));
  CopyBytes({static_cast<uint8_t*>(memory), value.size()}, value);
  *block = static_cast<T*>(memory);
  return Status::Success;
}

inline ByteSpan TerminatedBytes(const std::u16string& text) {
  return BytesOfRange(std::span(text.c_str(), text.size() + 1));
}

// Ends the test over a call that real firmware would not survive.
[[noreturn]] void Violation(const std::string& what);

// Stands in for a member that has nothing to do on the host.
template <Status kResult = Status::Success, typename... Arguments>
Status EFIAPI Answer(Arguments...) {
  return kResult;
}

}  // namespace qorv::test
