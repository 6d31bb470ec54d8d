#include "board/variables/own_variables.h"

#include <algorithm>
#include <array>

#include "platform/boot_variables.h"
#include "platform/event.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kFirstLanguage[] = "en-US";

constexpr Variable kTimeout{u"Timeout", efi::kGlobalVariable};
constexpr Variable kOwnVariables[] = {kPlatformLangCodesVariable, kPlatformLangVariable,
                                      kBootOptionSupportVariable, kOsIndicationsSupportedVariable,
                                      kTimeout};

decltype(efi::RuntimeServices::GetVariable) gStockGetVariable;
decltype(efi::RuntimeServices::SetVariable) gStockSetVariable;

const Guid* StoringVendor(const char16_t* name, const Guid* vendor) {
  const bool isOwn =
      vendor != nullptr && std::ranges::any_of(kOwnVariables, [&](const Variable& own) {
        return *vendor == own.Vendor && ViewOf(name) == own.Name;
      });
  return isOwn ? &kBoardVendor : vendor;
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                          size_t* size, void* data) {
  return gStockGetVariable(name, StoringVendor(name, vendor), attributes, size, data);
}

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes,
                          size_t size, const void* data) {
  return gStockSetVariable(name, StoringVendor(name, vendor), attributes, size, data);
}

// Runs while memory may no longer be allocated.
void HandToOperatingSystem(const Variable& global) {
  std::array<uint8_t, sizeof(kLanguages)> value{};
  size_t size = value.size();
  uint32_t attributes = 0;
  if (Succeeded(gStockGetVariable(global.Name, &kBoardVendor, &attributes, &size, value.data())))
    IgnoreStatus(global.Write(std::span(value).first(size), attributes));
}

// The board's code is gone once the operating system runs.
void EFIAPI RestoreStockServices(efi::EventHandle, void*) {
  gRuntimeServices->GetVariable = gStockGetVariable;
  gRuntimeServices->SetVariable = gStockSetVariable;
  UpdateTableCrc(gRuntimeServices->Header);
  HandToOperatingSystem(kTimeout);
  HandToOperatingSystem(kPlatformLangVariable);
}

Status WrapServices() {
  Event atExit = Event::InGroup(efi::kExitBootServicesGroup, RestoreStockServices);
  if (!atExit) return Status::OutOfResources;
  atExit.Release();
  gStockGetVariable = std::exchange(gRuntimeServices->GetVariable, GetVariable);
  gStockSetVariable = std::exchange(gRuntimeServices->SetVariable, SetVariable);
  UpdateTableCrc(gRuntimeServices->Header);
  return Status::Success;
}

}  // namespace

Status InstallOwnVariables() {
  RETURN_IF_ERROR(WrapServices());
  RETURN_IF_ERROR(kPlatformLangCodesVariable.WriteAs(kLanguages, efi::kVolatileRuntime));
  return kPlatformLangVariable.Exists()
             ? Status::Success
             : kPlatformLangVariable.WriteAs(kFirstLanguage, efi::kStoredRuntime);
}

}  // namespace qorv::board
