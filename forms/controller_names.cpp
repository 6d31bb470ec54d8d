#include "forms/controller_names.h"

#include "platform/efi/component_name.h"
#include "platform/efi/disk_io.h"
#include "platform/handles.h"
#include "platform/pool.h"

namespace qorv {
namespace {

std::optional<std::u16string> AskForName(efi::ComponentName2Protocol* names, efi::Handle controller,
                                         efi::Handle child, const char* language) {
  const char16_t* name = nullptr;
  if (!names || Failed(names->GetControllerName(names, controller, child, language, &name)) ||
      !name)
    return std::nullopt;
  return name;
}

std::optional<std::u16string> AskDriver(efi::Handle driver, efi::Handle controller,
                                        efi::Handle child) {
  auto* names = HandleProtocol<efi::ComponentName2Protocol>(driver);
  for (const char* language : {"en-US", "en"}) {
    if (auto name = AskForName(names, controller, child, language)) return name;
  }
  return AskForName(HandleProtocol<efi::ComponentNameProtocol>(driver), controller, child, "eng");
}

}  // namespace

std::vector<ProtocolUse> ListProtocolUses(efi::Handle handle) {
  std::vector<ProtocolUse> uses;
  PoolPtr<const Guid*> protocols;
  size_t protocolCount = 0;
  if (Failed(gBootServices->ProtocolsPerHandle(handle, OutPtr(protocols), &protocolCount)))
    return uses;
  for (const Guid* protocol : std::span(protocols.get(), protocolCount)) {
    PoolPtr<efi::OpenProtocolEntry> entries;
    size_t count = 0;
    if (Failed(gBootServices->OpenProtocolInformation(handle, protocol, OutPtr(entries), &count)))
      continue;
    for (const efi::OpenProtocolEntry& entry : std::span(entries.get(), count))
      uses.push_back({*protocol, entry});
  }
  return uses;
}

std::optional<std::u16string> GetControllerName(efi::Handle controller, efi::Handle child,
                                                bool* childFound) {
  if (childFound) *childFound = false;
  for (const auto& [protocol, entry] : ListProtocolUses(controller)) {
    // Whoever uses Disk IO is a partition or file-system driver, which does not name the drive.
    if (protocol == efi::DiskIoProtocol::kGuid) continue;
    if (entry.Attributes != (child ? efi::kOpenByChildController : efi::kOpenByDriver)) continue;
    if (child && entry.Controller != child) continue;
    if (child && childFound) *childFound = true;
    if (auto name = AskDriver(entry.Agent, controller, child)) return name;
  }
  return std::nullopt;
}

}  // namespace qorv
